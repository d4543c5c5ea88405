// akimboShooter: two guns of the automatic-fire family firing in turn, each with its own muzzle,
// smoke, shot source, fire state and ejection point. Head shots are on while it is in hand.
// Depends on genericShooter.
#pragma once

#include <string>

#include "game/player/generic_shooter.h"

namespace game {

class akimboShooter : public genericShooter {
 public:
  engine::Ref<engine::AudioSource> fireAudioSource1, fireAudioSource2;
  std::string fireAnim1 = "fireAnim1", fireAnim2 = "fireAnim2";
  engine::Ref<engine::Transform> shellPos1, shellPos2, muzzle1, muzzle2, muzzlesmoke1, muzzlesmoke2;

  void onEnable() override { setHeadShots(true); }

 protected:
  void fire() override;

 private:
  bool fireleft = false;
};

}  // namespace game
