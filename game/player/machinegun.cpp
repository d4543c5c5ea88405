/*
 * Shows the belt after each pose, and picks between two reload states. The belt step also chooses
 * nextbullet, which fire then shows or hides, so the two must agree on the round count. Shooting
 * and reloading themselves are left to the inherited helpers.
 */
#include "game/player/machinegun.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kRetractRate = 5.0f;  // units per second, whatever the pose speed

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void machinegun::awake() {
  setHeadShots(false);
  GunBase::awake();
}

float machinegun::retractStep() const { return kRetractRate * engine::Time::deltaTime(); }

void machinegun::afterPose(bool) { showBelt(); }

void machinegun::showBelt() {
  const int count = static_cast<int>(belt.size());
  if (currentammo > count - 1) {
    for (auto& cartridge : belt) show(cartridge, true);
    nextbullet = nullptr;
    return;
  }
  for (int i = 0; i < count; ++i) show(belt[static_cast<size_t>(i)], i < currentammo);
  // With 3 rounds left, indices 0 to 2 show and belt[3] is next; max keeps a negative count from
  // indexing below zero.
  nextbullet = belt[static_cast<size_t>(std::max(currentammo, 0))];
}

void machinegun::fire() {
  if (animationPlaying()) {
    show(nextbullet, true);  // the fed cartridge stays in view while the shot plays
    return;
  }
  show(nextbullet, false);
  shootBarrel({muzzle, muzzlesmoke, fireAudioSource, fireAnim, shellPos}, -0.05f, 0.05f, 0.2f);
}

void machinegun::reload() {
  if (reloadRefused()) return;
  // An empty magazine is not "few left": 0 rounds with 50 in reserve takes the long reload, 3
  // rounds the short one.
  const bool fewLeft = currentammo >= 1 && currentammo <= kShortReloadBelow;
  if (fewLeft || ammo < kShortReloadBelow)
    startReload(reload2Anim, reload2Sound);
  else
    startReload(reloadAnim, reloadSound);
}

}  // namespace game
