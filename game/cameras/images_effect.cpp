/*
 * Counts a timer down each frame and starts a shake only once it has run out with the button held.
 */
#include "game/cameras/images_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.1f;
const engine::Vec3 kShakeAmount{0.0f, 1.0f, 0.0f};
}  // namespace

void ImagesEffect::update() {
  // Runs before the checks, so the time drains after release too.
  shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::deltaTime());
  if (!AimEdges || !engine::Input::getButton("Fire1") || shakeLeft_ > 0.0f) return;
  engine::shakeScale(AimEdges->transform(), kShakeSeconds, kShakeAmount);
  shakeLeft_ = kShakeSeconds;
}

}  // namespace game
