// UiNavigation: moving through menus without a pointer. The UI system's selected object is the
// focus; a direction moves it to the nearest navigable selectable that way (navigable: active,
// interactable and the top-most thing at its own centre, so buttons under an open panel are
// skipped), confirm clicks it (its pointer-click handlers run, so a button fires and a toggle
// flips), and left/right on a focused slider step its value by a tenth of its range instead.
// While the player navigates, the focus is drawn with a bright outline and always sits on a
// navigable selectable: when it has none (a new screen, a panel opened or closed) the start one
// takes it — the one the screen named with setStartFocus if navigable, else the one nearest the
// screen's centre. A pointer press ends the outline until the next navigation input.
//
// Input comes from Gamepads: the d-pad, or the left stick pushed past half way (held, it repeats),
// and A to confirm. UiSystem owns one and runs it after the pointers each frame.
// Depends on engine/core, engine/input (Gamepads) and ui_system.h.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class UiSystem;

enum class NavDirection { Up, Down, Left, Right };

/// One frame's navigation input.
struct NavInput {
  std::optional<NavDirection> move;
  bool confirm = false;
  bool any() const { return move || confirm; }
};

class UiNavigation {
 public:
  /// Off: pad input is left to the game (a level in play, where A jumps).
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  /// Whether the focus outline shows (the player is navigating).
  bool active() const { return active_ && enabled_; }
  /// The selectable a screen wants focused first (kept until the object goes).
  void setStartFocus(GameObject* object) { startFocus_ = object; }

  /// Reads this frame's input from the pads (stick repeats use the real frame time).
  NavInput readPads(const Gamepads& pads, float dt);
  /// One frame: keeps the focus navigable while active, then applies `input`.
  void update(UiSystem& ui, const NavInput& input);
  /// A pointer went down: the outline goes until the next navigation input.
  void pointerPressed() { active_ = false; }

  /// The nearest of `candidates` from `from` in `direction` (screen pixels, y up), or null.
  /// Those within about 63 degrees of the direction come first (only when there are none does
  /// anything on that side count); among them distance along the direction counts once and
  /// distance across it twice, so the one straight ahead wins over a nearer one off to the side.
  static GameObject* nearest(const std::vector<GameObject*>& candidates, const GameObject& from, NavDirection direction);

 private:
  GameObject* startOf(const std::vector<GameObject*>& candidates, Vec2 screenCentre) const;
  bool stepSlider(GameObject& focus, NavDirection direction) const;
  static void confirm(GameObject& focus);

  bool enabled_ = true;
  bool active_ = false;
  Ref<GameObject> startFocus_;
  std::optional<NavDirection> stickHeld_;
  float stickRepeatIn_ = 0.0f;
};

}  // namespace engine
