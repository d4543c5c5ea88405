/*
 * Each frame asks menuShowing whether a panel is up, switches the pad bindings and UI navigation
 * to match, then shows or hides the touch controls by the latest input. setMenu and setHidden act
 * only on a change, so calling them every frame is harmless.
 */
#include "game/gameplay/touch_controls_hider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/gamepad_bindings.h"

namespace game {
namespace {

bool pointerBegan() {
  const auto& pointers = engine::Input::pointers();
  return std::any_of(pointers.begin(), pointers.end(),
                     [](const engine::Pointer& p) { return p.phase == engine::PointerPhase::Began; });
}

void setNavigation(bool on) {
  if (engine::UiSystem* ui = engine::UiSystem::current()) ui->navigation().setEnabled(on);
}

}  // namespace

bool TouchControlsHider::levelHeldOrShowing(std::initializer_list<const engine::Ref<engine::GameObject>*> panels) {
  constexpr float kHeld = 0.01f;  // pause is 0, the revive offer's crawl 0.0001
  // A slow motion of 0.5 still counts as play; 0 and 0.0001 count as held.
  if (engine::Time::timeScale() < kHeld) return true;
  return std::any_of(panels.begin(), panels.end(), [](const auto* p) { return *p && (*p)->activeInHierarchy(); });
}

void TouchControlsHider::start() {
  for (engine::TouchControl* c : gameObject().getComponentsInChildren<engine::TouchControl>(true))
    controls_.push_back({engine::Ref<engine::TouchControl>(*c), c->transform().localScale()});
}

void TouchControlsHider::update() {
  const engine::Gamepads* pads = engine::Gamepads::instance();
  if (!pads) return;
  const bool menu = menuShowing && menuShowing();
  setMenu(menu);
  // A touch wins over pad use in the same frame.
  if (pointerBegan()) setHidden(false);
  else if (pads->usedThisFrame()) setHidden(true);
  // The menu state was read before this press, so a panel it opens changes the bindings on the
  // next update.
  if (!menu && pads->buttonDown(engine::PadButton::Start) && pauseButton && pauseButton->isInteractable())
    pauseButton->press();
}

void TouchControlsHider::onDisable() {
  setHidden(false);
  // Only play (0) needs undoing: in a menu (1) the menu set is already on, and at -1 nothing was
  // switched.
  if (menu_ == 0) {
    usePadBindings(false);
    setNavigation(true);
  }
  // Makes the first update after a re-enable apply its state even if it equals the last one.
  menu_ = -1;
}

void TouchControlsHider::setMenu(bool menu) {
  if (menu_ == static_cast<int>(menu)) return;
  menu_ = menu;
  usePadBindings(!menu);
  setNavigation(menu);
}

void TouchControlsHider::setHidden(bool hide) {
  // Without this check, a second hide would save the zero scale as the one to restore.
  if (hide == hidden_) return;
  hidden_ = hide;
  for (Control& c : controls_) {
    if (!c.control) continue;
    engine::Transform& t = c.control->transform();
    if (hide) c.scale = t.localScale();
    t.setLocalScale(hide ? engine::Vec3(0.0f) : c.scale);
  }
}

}  // namespace game
