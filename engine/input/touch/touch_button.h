// TouchButton: an on-screen button that holds a named Input button ("Fire1" by default) while a
// finger pressed on it stays down. Held buttons also read as their axis at 1, so the fire button
// gives both getButton("Fire1") and getAxis("Fire1") == 1. A finger that slides off keeps the button
// held until it lifts (a thumb on the fire button drifts while aiming); a second finger on the same
// button keeps it held until both lift. While held, the object's graphic is tinted.
// Depends on touch_control.h and engine/ui (Graphic).
#pragma once

#include <string>
#include <vector>

#include "engine/input/touch/touch_control.h"

namespace engine {

class TouchButton : public TouchControl {
 public:
  explicit TouchButton(std::string buttonName = "Fire1") : buttonName_(std::move(buttonName)) {}

  const std::string& buttonName() const { return buttonName_; }
  void setButtonName(std::string name) { buttonName_ = std::move(name); }
  /// Colour laid over the object's graphic while held.
  void setPressedTint(const Vec4& tint) { pressedTint_ = tint; }
  bool pressed() const { return !fingers_.empty(); }

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void contribute(InputFrame& frame) const override;

 protected:
  void release() override;

 private:
  void showPressed(bool on);

  std::string buttonName_;
  Vec4 pressedTint_{0.7f, 0.7f, 0.7f, 1.0f};
  std::vector<int> fingers_;
};

}  // namespace engine
