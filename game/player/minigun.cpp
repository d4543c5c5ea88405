/*
 * Each pose picks target spin and pitch, eases the current values toward them, then updates the
 * servo loop and narrows canfire. The spin must be eased before that last test, which reads it.
 */
#include "game/player/minigun.h"

#include "game/core/saved_keys.h"
#include "game/player/playercontroller.h"

namespace game {

void minigun::afterPose(bool aimed) {
  genericShooter::afterPose(aimed);
  const bool running = playercontrol && playercontrol->running;
  barrelsrotatespeed = running ? 0.0f : kSpinSpeed;
  pitchspeed = !running && aimed ? kAimPitch : kIdlePitch;
  spinBarrels();
  runServo();
  // Spun up, and only where the pose lets it fire at all (not running, not mid-throw).
  canfire = canfire && wantedspeed >= kFiringSpeed;
}

void minigun::spinBarrels() {
  const float dt = engine::Time::deltaTime();
  // Closes a share of the gap each frame: from rest at 60 frames a second the first step adds 20,
  // and 500 is reached after about 0.9 seconds.
  wantedspeed = engine::lerp(wantedspeed, barrelsrotatespeed, 2.0f * dt);
  wantedpitch = engine::lerp(wantedpitch, pitchspeed, 2.0f * dt);
  if (barrels) barrels->rotate(barrelrotatedirection * dt * wantedspeed);
}

void minigun::runServo() {
  if (!servoAudioSource) return;
  servoAudioSource->setPitch(wantedpitch);
  // Easing only approaches zero, so a small threshold is what ends the loop.
  const bool audible = wantedspeed >= kServoAudible && soundOn() && servosound;
  if (audible && !servoAudioSource->isPlaying()) {
    servoAudioSource->setClip(servosound);
    servoAudioSource->setLoop(true);
    servoAudioSource->play();
  } else if (!audible && servoAudioSource->isPlaying()) {
    servoAudioSource->stop();
  }
}

}  // namespace game
