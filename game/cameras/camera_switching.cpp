/*
 * Builds a strip of stacked buttons and binds each to its view number, the first in blue and the
 * others in grey.
 */
#include "game/cameras/camera_switching.h"

#include "engine/core/game_object.h"
#include "game/cameras/camera_chaing.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {
const engine::Vec2 kButtonSize{220.0f, 124.0f};
constexpr float kGap = 16.0f;
constexpr float kAboveJoystick = 430.0f;  // the joystick's disc takes the bottom-left corner
constexpr const char* kCaptions[3] = {"CABIN", "SIDE", "REAR"};
}  // namespace

engine::GameObject& buildCameraViewButtons(engine::Transform& hud, CameraChaing& views) {
  engine::RectTransform& strip = engine::createRect("CameraSwitching", hud, {0, 0});
  strip.gameObject().addComponent<CameraSwitching>();
  // Three buttons and the two gaps between them: 3 * 124 + 2 * 16 = 404.
  const float height = 3 * kButtonSize.y + 2 * kGap;
  ui::pin(strip, ui::kBottomLeft, {24.0f, kAboveJoystick}, {kButtonSize.x, height});
  // Captured by value in each listener, so a tap can test whether the component is still there.
  engine::Ref<CameraChaing> target = views;
  for (int view = 0; view < 3; ++view) {
    engine::Button& b = ui::button(kCameraViewButtons[view], strip.transform(), kCaptions[view], kButtonSize,
                                   view == 0 ? ui::kBlueButton : ui::kGreyButton);
    // The tops sit at 0, -140 and -280, so the last button ends at the strip's full height.
    ui::pin(b, ui::kTopLeft, {0.0f, -view * (kButtonSize.y + kGap)}, kButtonSize);
    b.onClick().addListener([target, view] {
      if (target) target->CameraSwitching(view);
    });
  }
  return strip.gameObject();
}

}  // namespace game
