// machinegun: the belt-fed member of the automatic-fire family. Eight cartridges of the belt show
// the last rounds of the magazine; the one being fed stays in view while a shot plays. A nearly
// empty magazine or a low reserve takes the short reload state. Both cameras follow the aim, the
// kick is never halved, there is no melee strike and head shots are off while it is in hand.
// Depends on genericShooter.
#pragma once

#include <array>
#include <string>

#include "game/player/generic_shooter.h"

namespace game {

class machinegun : public genericShooter {
 public:
  std::array<engine::Ref<engine::GameObject>, 8> belt;  // bullet1 .. bullet8
  std::string reload2Anim = "reload2Anim";
  engine::AudioClipPtr reload2Sound;

  static constexpr int kShortReloadBelow = 6;  // reserve under this, or 1 to 6 left: the short reload

  /// The cartridge fed next: the one numbered currentammo + 1; none while more than the belt shows.
  engine::GameObject* nextBullet() const { return nextbullet.get(); }

  void awake() override;
  void start() override { GunBase::start(); }

 protected:
  bool bothCameras() const override { return true; }
  bool takesMelee() const override { return false; }
  float retractStep() const override;
  void afterPose(bool aimed) override;
  bool emptyClickInput() const override { return triggerInput() || automaticFire(); }
  void fire() override;
  void reload() override;

 private:
  void showBelt();
  engine::Ref<engine::GameObject> nextbullet;
};

}  // namespace game
