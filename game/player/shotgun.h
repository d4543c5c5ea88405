// shotgun: the pump-action member of the automatic-fire family. A shot is followed by the pump
// state and the casing unless it was the last shell. It reloads shell by shell, keeping the shells
// already loaded: one shell per reload-once state until the magazine is full or the reserve is
// empty, then the closing state. Head shots are off while it is the gun in hand.
// Depends on genericShooter.
#pragma once

#include <string>

#include "game/player/generic_shooter.h"

namespace game {

class shotgun : public genericShooter {
 public:
  engine::Ref<engine::Transform> handshell;  // the shell in the hand while one is loaded
  std::string toreloadAnim = "toreloadAnim", reloadonceAnim = "reloadonceAnim", reloadlastAnim = "reloadlastAnim";
  engine::AudioClipPtr reloadonceSound, reloadlastSound;

  static constexpr float kShellInHand = 0.4f;  // share of the reload-once state before the shell is in
  static constexpr float kLastCasingDelay = 1.5f;  // times shellejectdelay

  void awake() override;
  void onEnable() override;
  void start() override { GunBase::start(); }

 protected:
  void beginFrame() override { setHeadShots(false); }
  void fire() override { pumpActionFire(currentammo >= 2); }
  void reload() override;

 private:
  engine::Task shellByShell();
};

}  // namespace game
