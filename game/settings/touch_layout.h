// The player's own layout of the gameplay HUD's thumb controls: where each control sits, how big
// it is and how see-through, on top of the layout the HUD is built with, and the rules a layout must
// keep to be taken. A control is described by where the HUD builds it (ThumbControl: a corner of
// the HUD and its centre's offset from it); the player's ControlPlacement moves it, grows or shrinks
// it and fades it; the global button scale grows the whole built layout from its corners first, and
// the left-handed mirror reflects the result; a fixed control (the pause button) stays put and is
// only in the way of the others. A layout is refused when a control would leave the
// HUD (the safe area), come within 16 units of another or shrink under 96 units.
// Saved as text under "OptTouchLayout" ("FireBtn:12.0,-30.0,1.10,0.80;..."); a damaged text reads
// as the built layout, with a PREFS: warning.
// Depends on engine/ui (Rect) and the preference store.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui_frame.h"

namespace game {

/// A thumb control as the HUD builds it.
struct ThumbControl {
  std::string_view name;     // the HUD object
  std::string_view caption;  // what the editor and its refusals call it
  engine::Vec2 corner;       // the HUD corner it is placed from: (0,0) bottom-left, (1,0) bottom-right
  engine::Vec2 centre;       // its centre's offset from that corner, design units
  engine::Vec2 size;         // design units
  bool fixed = false;        // stays where it is built (the pause button): only in the way of others
};

/// How the player changed one control; the default changes nothing.
struct ControlPlacement {
  engine::Vec2 shift{0.0f};  // design units, as for the right-handed layout
  float size = 1.0f;         // times the built size
  float opacity = 1.0f;      // times the built opacity
  bool operator==(const ControlPlacement&) const = default;
};

/// Placements by control name; a control not named keeps its built place.
using TouchLayout = std::map<std::string, ControlPlacement, std::less<>>;

inline constexpr float kPlacementMinSize = 0.75f, kPlacementMaxSize = 1.5f, kPlacementSizeStep = 0.05f;
inline constexpr float kPlacementMinOpacity = 0.2f, kPlacementOpacityStep = 0.1f;
inline constexpr float kButtonScaleMin = 0.8f, kButtonScaleMax = 1.3f, kButtonScaleStep = 0.05f;
inline constexpr float kLayoutMinGap = 16.0f;       // design units between two controls' boxes
inline constexpr float kLayoutSmallestSide = 96.0f;  // design units: about 40 dp on a phone

/// Everything that decides where the controls go.
struct LayoutChoice {
  const TouchLayout* layout = nullptr;  // null: the built layout
  float buttonScale = 1.0f;
  bool mirrored = false;
};

/// The placement `layout` gives the control `name` (the default when it names none).
ControlPlacement placementOf(const TouchLayout* layout, std::string_view name);
/// Where a control goes, as a rect takes it: its centre `position` from the HUD's `corner`.
struct ControlSpot {
  engine::Vec2 corner, position, size;
  float grown = 1.0f;  // its size over the built size
  float opacity = 1.0f;
};
ControlSpot placedSpot(const ThumbControl& control, const LayoutChoice& choice);
/// The control's box in a HUD of `area` design units (origin bottom-left), mirror included.
engine::Rect placedBox(const ThumbControl& control, const LayoutChoice& choice, engine::Vec2 area);

/// Why the layout cannot be taken in a HUD of `area` units ("FIRE WOULD SIT UNDER JUMP"), or "".
std::string layoutFault(std::span<const ThumbControl> controls, const LayoutChoice& choice, engine::Vec2 area);

/// The text the layout is saved as, and back; nullopt for text that is not a layout of sane values.
std::string layoutText(const TouchLayout& layout);
std::optional<TouchLayout> parseLayout(std::string_view text);

/// The saved layout; absent reads empty, damaged reads empty with a PREFS: warning.
TouchLayout loadTouchLayout(engine::PreferenceStore& store = engine::prefs());
void storeTouchLayout(const TouchLayout& layout, engine::PreferenceStore& store = engine::prefs());

/// The level HUD's size in design units on the current screen: the area clear of the cut-outs
/// (a level holds no banner strip) over the pixels per unit.
engine::Vec2 hudArea();

}  // namespace game
