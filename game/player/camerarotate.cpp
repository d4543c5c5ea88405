/*
 * Keeps the view's pitch as one angle, rotationY, which look input, the idle sway and dorecoil all
 * add to. Each update clamps it, builds a target rotation from it and eases the camera toward that
 * target.
 */
#include "game/player/camerarotate.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/player/playerrotate.h"
#include "game/settings/control_settings.h"

namespace game {

namespace {
constexpr float kKickRate = 20.0f;
constexpr float kIdleSwayGain = 0.01f;
const engine::Vec3 kWorldLeft{-1.0f, 0.0f, 0.0f};  // a positive angle about it looks up
}  // namespace

void camerarotate::start() { originalRotation = transform().localRotation(); }

// An amount of 3 in a 0.02 s frame adds 1.2 degrees. The limits are applied by the next update,
// not here.
void camerarotate::dorecoil(float amount) { rotationY += amount * kKickRate * engine::Time::deltaTime(); }

void camerarotate::update() {
  applyLookCursor(stop);
  const bool aiming = engine::Input::getButton("Aim");
  sensitivityY = aiming ? aimSens : normalSens;
  idleSway = aiming ? 0.0f : kIdleSwayGain;
  rotationY = ClampAngle(rotationY + pitchTurn(engine::Input::getAxis("Mouse Y"), sensitivityY, aiming), minimumY, maximumY);
  rotationY += std::sin(engine::Time::time()) * idleSway;  // after the clamp: it drifts slowly
  // Built from the starting rotation each frame, so rounding errors do not pile up.
  tRotation = originalRotation * engine::angleAxis(rotationY, kWorldLeft);
  const engine::Quat r = engine::slerp(transform().localRotation(), tRotation, lookSmoothing(smoothFactor));
  const engine::Vec3 current = transform().localEulerAngles();
  // Yaw and roll are put back as they were, so the smoothing cannot turn the view sideways.
  transform().setLocalEulerAngles({engine::quatToEuler(r).x, current.y, current.z});
}

void camerarotate::onDisable() { releaseLookCursor(); }

const engine::MessageTable* camerarotate::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("dorecoil", &camerarotate::dorecoil);
  return &table;
}

}  // namespace game
