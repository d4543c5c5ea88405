// The safe area of the screen: what a notch, a punch-hole camera or rounded corners leave
// clear. SafeAreaInsets says how far it keeps from each edge (pixels, or a fraction of the screen's
// side) and is held by the UiSystem; the SafeArea component makes an object lay its children out
// inside it, while the object itself (and its own graphic, such as a dim backdrop) keeps its full
// rect. Put it on a HUD's canvas object or on a full-screen panel: the 3-D view and the backdrops
// still fill the screen, the controls, labels and windows stay clear of the cut-outs. Besides the
// cut-outs, an overlay of the app's own that holds a strip along an edge (an advert banner) can
// reserve it (UiSystem::reserveStrips): the safe area then keeps clear of both, and the
// overlay's own SafeArea, set not to keep clear of reserved strips, lays it out inside the cut-outs
// only. Meant for objects that are neither rotated nor sheared. Depends on engine/core and
// ui_frame.h; registers with UiSystem while enabled.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

/// One edge's inset: pixels, or a fraction of the screen's width (left, right) or height (top, bottom).
struct InsetLength {
  float value = 0.0f;
  bool fraction = false;
  bool operator==(const InsetLength&) const = default;
};

struct SafeAreaInsets {
  InsetLength left, top, right, bottom;

  /// The safe part of a screen of this size, in pixels (origin bottom-left). Insets that would
  /// meet or cross are scaled back so that at least one pixel each way stays safe.
  Rect resolve(Vec2 screenSize) const;
  /// `area` with these insets taken off its edges (fractions of the screen's sides), scaled back
  /// like resolve's so that at least one pixel each way stays.
  Rect shrink(const Rect& area, Vec2 screenSize) const;
  bool operator==(const SafeAreaInsets&) const = default;
};

/// Reads "L,T,R,B": each a whole number of pixels (0 .. 4096) or a decimal fraction below 0.5 of
/// the screen's side ("0.05"). Empty optional when the text is not four such values.
std::optional<SafeAreaInsets> parseSafeAreaInsets(std::string_view text);

class SafeArea : public Component {
 public:
  /// Whether the children keep clear of the reserved strips as well as the cut-outs (the default,
  /// for the app's screens). The overlay that holds a strip turns it off to lay out in the strip.
  void setKeepsClearOfReserved(bool keep) { keepsClearOfReserved_ = keep; }
  /// The screen area its children lay out in, in pixels (origin bottom-left).
  Rect screenArea() const;

  void onEnable() override;
  void onDisable() override;

 private:
  bool keepsClearOfReserved_ = true;
};

}  // namespace engine
