// TouchLookPad: an on-screen area that turns swipes into look input. The finger that presses in it
// takes it; each frame its movement, in canvas units (so the feel is the same on every screen),
// times the sensitivity becomes that frame's "Mouse X" and "Mouse Y" (+x right, +y up) — the same
// per-frame delta axes the mouse drives on desktop. A finger that leaves the area keeps looking
// until it lifts. Other fingers on the pad are ignored while it is held.
// Depends on touch_control.h and engine/ui (RectTransform, frames).
#pragma once

#include <optional>
#include <string>

#include "engine/input/touch/touch_control.h"

namespace engine {

class TouchLookPad : public TouchControl {
 public:
  void setAxes(std::string x, std::string y);
  /// Axis units per canvas unit of finger travel, per axis (default 0.1, as the mouse per pixel).
  void setSensitivity(Vec2 unitsPerCanvasUnit) { sensitivity_ = unitsPerCanvasUnit; }
  Vec2 sensitivity() const { return sensitivity_; }

  /// The look this frame (what it adds to the two axes).
  Vec2 look() const;
  bool held() const { return finger_.has_value(); }

  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void contribute(InputFrame& frame) const override;

 protected:
  void release() override;

 private:
  void addMovement(Vec2 screenDelta);
  uint64_t frameNumber() const;

  std::string xAxis_ = "Mouse X";
  std::string yAxis_ = "Mouse Y";
  Vec2 sensitivity_{0.1f};
  std::optional<int> finger_;
  Vec2 look_{0.0f};
  uint64_t lookFrame_ = 0;  // the frame `look_` belongs to; it counts in no other
};

}  // namespace engine
