/*
 * Keeps the ids of the fingers pressing the button and reports the button as held while that list
 * is not empty, with the tint following the same state.
 */
#include "engine/input/touch/touch_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void TouchButton::onPointerDown(const PointerEventData& e) {
  if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) != fingers_.end()) return;
  fingers_.push_back(e.pointerId);
  showPressed(true);
}

void TouchButton::onPointerUp(const PointerEventData& e) {
  // A lift whose press was not recorded, or was already dropped by release(), changes nothing.
  if (std::erase(fingers_, e.pointerId) == 0) return;
  if (fingers_.empty()) showPressed(false);
}

void TouchButton::contribute(InputFrame& frame) const {
  if (pressed()) frame.holdButton(buttonName_);
}

void TouchButton::release() {
  fingers_.clear();
  showPressed(false);
}

void TouchButton::showPressed(bool on) {
  if (Graphic* g = getComponent<Graphic>()) g->setTint(on ? pressedTint_ : Vec4(1.0f));
}

}  // namespace engine
