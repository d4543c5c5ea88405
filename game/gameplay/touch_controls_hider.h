// TouchControlsHider: a level's HUD piece that follows which input the player used last. While a
// pad is in use the on-screen touch controls under its object are hidden (squashed to scale 0,
// so they neither draw nor take touches, whatever else shows or hides them); the next touch or
// click brings them back. It also switches the pad between play and menus: while `menuShowing`
// says a panel is over the level, the pad's bindings are the menu set and the UI navigation is
// on; in play they are the play set, navigation is off (A jumps rather than clicks), and Start
// presses `pauseButton` — the level's own pause path. Leaving the level gives the menus back
// their set.
// Depends on engine/input (Gamepads, touch controls), engine/ui and game/core/gamepad_bindings.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/touch/touch_control.h"
#include "engine/ui/button.h"

namespace game {

class TouchControlsHider : public engine::Component {
 public:
  engine::Ref<engine::Button> pauseButton;
  std::function<bool()> menuShowing;

  /// Whether the level is stopped (paused, or a revive offer at its crawl) or any of `panels` shows:
  /// the usual menuShowing of a level.
  static bool levelHeldOrShowing(std::initializer_list<const engine::Ref<engine::GameObject>*> panels);

  /// Whether the controls are hidden for pad play.
  bool hidden() const { return hidden_; }

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  struct Control {
    engine::Ref<engine::TouchControl> control;
    engine::Vec3 scale{1.0f};
  };
  void setHidden(bool hide);
  void setMenu(bool menu);

  std::vector<Control> controls_;
  bool hidden_ = false;
  int menu_ = -1;  // -1 until the first frame decides
};

}  // namespace game
