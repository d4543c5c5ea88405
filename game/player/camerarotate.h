// camerarotate: the pitch of the first-person view, on the camera object under the player. It
// tilts the view from the "Mouse Y" look axis within [minimumY, maximumY] (another sensitivity
// while "Aim" is held), adds a slow idle sway while not aiming, and takes the view kick of firing
// and of being hurt through dorecoil (also the "dorecoil" message); the kick stays until the player
// looks down. Only the pitch of the smoothed rotation is applied. Depends on engine core/input and
// playerrotate (the shared angle, cursor and smoothing rules); the control settings scale and
// may invert the tilt.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/mathx.h"

namespace game {

class camerarotate : public engine::Component {
 public:
  float minimumY = -70.0f, maximumY = 70.0f;
  float aimSens = 2.0f;
  float normalSens = 1.0f;

  /// Kicks the view up by amount x 20 x this frame's duration, in degrees.
  void dorecoil(float amount);
  /// The pitch angle above the starting rotation, degrees (positive looks up).
  float pitch() const { return rotationY; }

  void start() override;
  void update() override;
  void onDisable() override;
  const engine::MessageTable* messageTable() const override;

 private:
  float sensitivityY = 6.0f;
  float rotationY = 0.0f;
  bool stop = false;
  float smoothFactor = 2.0f;
  engine::Quat tRotation = engine::kIdentity;
  float idleSway = 0.01f;
  engine::Quat originalRotation = engine::kIdentity;
};

}  // namespace game
