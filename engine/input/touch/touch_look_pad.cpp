/*
 * Adds up one finger's movement within a frame and offers the sum as two axes. The sum is stamped
 * with the frame number, so it expires by itself when the clock moves on and needs no reset at the
 * end of a frame.
 */
#include "engine/input/touch/touch_look_pad.h"

#include <glm/mat2x2.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void TouchLookPad::setAxes(std::string x, std::string y) {
  xAxis_ = std::move(x);
  yAxis_ = std::move(y);
}

uint64_t TouchLookPad::frameNumber() const { return gameObject().engine().clock().frameCount; }

Vec2 TouchLookPad::look() const { return lookFrame_ == frameNumber() ? look_ : Vec2(0.0f); }

void TouchLookPad::onPointerDown(const PointerEventData& e) {
  if (!finger_) finger_ = e.pointerId;
}

void TouchLookPad::onDrag(const PointerEventData& e) {
  if (finger_ == e.pointerId) addMovement(e.delta);
}

void TouchLookPad::onPointerUp(const PointerEventData& e) {
  if (finger_ != e.pointerId) return;
  addMovement(e.delta);  // the last stretch before the lift still turns the view
  finger_.reset();
}

void TouchLookPad::contribute(InputFrame& frame) const {
  const Vec2 v = look();
  if (v == Vec2(0.0f)) return;
  frame.addAxis(xAxis_, v.x);
  frame.addAxis(yAxis_, v.y);
}

void TouchLookPad::release() {
  finger_.reset();
  look_ = Vec2(0.0f);
}

void TouchLookPad::addMovement(Vec2 screenDelta) {
  if (screenDelta == Vec2(0.0f)) return;
  const RectTransform* rt = getComponent<RectTransform>();
  if (!rt) return;
  const glm::mat2 toScreen = rt->frame().linear;
  if (glm::determinant(toScreen) == 0.0f) return;  // squashed flat
  // The first movement in a new frame drops the old sum; later ones in that frame add to it.
  if (lookFrame_ != frameNumber()) {
    look_ = Vec2(0.0f);
    lookFrame_ = frameNumber();
  }
  // The inverse turns a screen delta into canvas units: at a scale of 2, 30 pixels become 15
  // units, which the default sensitivity makes 1.5.
  look_ += (glm::inverse(toScreen) * screenDelta) * sensitivity_;
}

}  // namespace engine
