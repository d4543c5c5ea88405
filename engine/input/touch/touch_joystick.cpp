/*
 * Turns the position of one finger into a two-axis value and a knob offset. Pointer events claim
 * or free the finger and update the value through follow(); contribute() only reads the result, so
 * a finger resting still keeps its last value.
 */
#include "engine/input/touch/touch_joystick.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void TouchJoystick::setAxes(std::string horizontal, std::string vertical) {
  horizontalAxis_ = std::move(horizontal);
  verticalAxis_ = std::move(vertical);
}

// The cap of 0.99 keeps 1 - deadZone_ above zero, since follow() divides by it.
void TouchJoystick::setDeadZone(float fraction) { deadZone_ = std::clamp(fraction, 0.0f, 0.99f); }

void TouchJoystick::onPointerDown(const PointerEventData& e) {
  if (finger_) return;
  finger_ = e.pointerId;
  follow(e.position);
}

void TouchJoystick::onDrag(const PointerEventData& e) {
  if (finger_ == e.pointerId) follow(e.position);
}

void TouchJoystick::onPointerUp(const PointerEventData& e) {
  if (finger_ != e.pointerId) return;
  release();
}

void TouchJoystick::contribute(InputFrame& frame) const {
  frame.addAxis(horizontalAxis_, value_.x);
  frame.addAxis(verticalAxis_, value_.y);
}

void TouchJoystick::release() {
  finger_.reset();
  value_ = Vec2(0.0f);
  placeKnob(Vec2(0.0f));
}

void TouchJoystick::follow(Vec2 screenPoint) {
  const RectTransform* rt = getComponent<RectTransform>();
  if (!rt) return;
  const UiFrame frame = rt->frame();
  const std::optional<Vec2> local = frame.toLocal(screenPoint);
  if (!local) return;  // squashed flat: nothing to measure against
  const float range = movementRange_ > 0.0f ? movementRange_
                                            : 0.5f * std::min(frame.rect.width(), frame.rect.height());
  if (range <= 0.0f) return;
  Vec2 stick = (*local - frame.rect.centre()) / range;
  const float length = glm::length(stick);
  // Past the range the direction is kept and the length cut to 1.
  if (length > 1.0f) stick /= length;
  placeKnob(stick * range);
  const float reach = std::min(length, 1.0f);
  // With the dead zone at 0.15, a reach of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5 along the
  // stick's direction. A reach of 0 takes the first branch, so it is never a divisor.
  value_ = reach <= deadZone_ ? Vec2(0.0f) : stick * ((reach - deadZone_) / ((1.0f - deadZone_) * reach));
}

void TouchJoystick::placeKnob(Vec2 offset) {
  if (RectTransform* k = knob_.get()) k->setAnchoredPosition(offset);
}

}  // namespace engine
