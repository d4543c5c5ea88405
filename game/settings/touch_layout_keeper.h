// TouchLayoutKeeper: keeps a HUD's thumb controls where the control settings say — the player's
// touch layout, the button scale and the left-handed mirror (touch_layout.h) — and changes them live
// whenever a setting changes. It is handed the HUD's controls once they are built and remembers
// how they were built: a control the thumb-control table names is placed from its corner by the
// layout, what it holds (a caption, the stick's knob) grows and shrinks with it, and each of its
// graphics keeps its built opacity times the player's; the others (the look area) are only mirrored. A layout that does not fit the HUD on this screen is not taken: the controls keep
// their built places and a PREFS: warning says so.
// Depends on engine/ui and control_settings.h.
#pragma once

#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/control_settings.h"

namespace game {

/// Reflects `r` left to right within its parent; twice gives `r` back.
void mirrorAcross(engine::RectTransform& r);
/// Pins `r` by its centre at the spot.
void putAt(engine::RectTransform& r, const ControlSpot& spot);

class TouchLayoutKeeper : public engine::Component {
 public:
  /// Takes every child of `hud` as built now; `table` describes the ones the layout may place.
  void adopt(engine::Transform& hud, std::span<const ThumbControl> table);

  void start() override { follow(); }
  void update() override { follow(); }

 private:
  /// Something under a control, as built: its rect, its graphic's opacity, its text's size.
  struct Part {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 size, at;
    engine::Ref<engine::Graphic> graphic;
    float alpha = 1.0f;
    engine::Ref<engine::Text> text;
    float fontSize = 0.0f;
  };
  struct Held {
    engine::Ref<engine::RectTransform> rect;
    const ThumbControl* control = nullptr;  // its table entry; null: mirrored only
    std::vector<Part> parts;             // the control itself first
  };
  void follow();
  void show(const LayoutChoice& choice);
  void place(Held& h, const LayoutChoice& choice) const;

  std::span<const ThumbControl> table_;
  std::vector<Held> held_;
  bool shownMirrored_ = false;  // what the controls that are only mirrored show
  LayoutChoice asked_;  // the settings last seen, so a refused layout is tried (and warned of) once
  TouchLayout askedLayout_;
};

}  // namespace game
