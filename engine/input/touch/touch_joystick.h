// TouchJoystick: an on-screen stick. The finger that presses inside its rect takes it; the offset of
// that finger from the rect's centre, divided by the movement range and kept inside the unit
// circle, becomes the "Horizontal" and "Vertical" axes in [-1, 1] (+x right, +y up). Offsets inside
// the dead zone read 0, and the rest of the range is stretched so the value still starts at 0 past
// it. The knob (an optional child image) follows the finger; both return to the centre when the
// finger lifts. Other fingers on the stick are ignored while it is held.
// Depends on touch_control.h and engine/ui (RectTransform, frames).
#pragma once

#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/input/touch/touch_control.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class TouchJoystick : public TouchControl {
 public:
  void setAxes(std::string horizontal, std::string vertical);
  /// Fraction of the range (0..0.99) that reads as no input (default 0.15).
  void setDeadZone(float fraction);
  float deadZone() const { return deadZone_; }
  /// Knob travel in canvas units; 0 (the default) uses half the smaller side of the rect.
  void setMovementRange(float units) { movementRange_ = units; }
  /// The knob moved with the finger (optional).
  void setKnob(RectTransform* knob) { knob_ = knob; }

  /// The stick's value this frame (what it adds to the two axes).
  Vec2 value() const { return value_; }
  bool held() const { return finger_.has_value(); }

  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void contribute(InputFrame& frame) const override;

 protected:
  void release() override;

 private:
  void follow(Vec2 screenPoint);
  void placeKnob(Vec2 offset);

  std::string horizontalAxis_ = "Horizontal";
  std::string verticalAxis_ = "Vertical";
  float deadZone_ = 0.15f;
  float movementRange_ = 0.0f;
  Ref<RectTransform> knob_;
  std::optional<int> finger_;
  Vec2 value_{0.0f};
};

}  // namespace engine
