// minigun: the spinning-barrel member of the automatic-fire family. Out of a run the barrels spin
// up toward 600 degrees a second with the servo sound rising (faster while aiming); the gun fires
// only once they turn at 500 or more. Both cameras follow the aim; head shots are off while it is
// in hand. Depends on genericShooter.
#pragma once

#include "game/player/generic_shooter.h"

namespace game {

class minigun : public genericShooter {
 public:
  engine::Ref<engine::Transform> barrels;
  engine::Vec3 barrelrotatedirection{0.0f, 0.0f, 1.0f};  // axis and sense of the spin
  engine::Ref<engine::AudioSource> servoAudioSource;
  engine::AudioClipPtr servosound;

  static constexpr float kSpinSpeed = 600.0f;      // degrees per second, spun up
  static constexpr float kFiringSpeed = 500.0f;    // fires from this spin on
  static constexpr float kServoAudible = 0.35f;    // the servo loop plays from this spin on
  static constexpr float kIdlePitch = 0.3f, kAimPitch = 1.0f;

  float spin() const { return wantedspeed; }

  void onEnable() override { setHeadShots(false); }
  void start() override { GunBase::start(); }

 protected:
  bool bothCameras() const override { return true; }
  void afterPose(bool aimed) override;

 private:
  void spinBarrels();
  void runServo();

  float barrelsrotatespeed = 0.0f, wantedspeed = 0.0f;
  float pitchspeed = kIdlePitch, wantedpitch = kIdlePitch;
};

}  // namespace game
