/*
 * Runs a strike in two stages: melee starts the sound and the clip, then a coroutine delivers the
 * hit after the delay. Both stages use the references that lookUp caches. A missing sound does not
 * stop the swing, and without a weaponfirer the swing plays but nothing is struck.
 */
#include "game/player/melee_weapon.h"

#include "engine/core/random.h"
#include "game/core/saved_keys.h"

namespace game {

void meleeWeapon::awake() { lookUp(); }

void meleeWeapon::lookUp() {
  myanimation = getComponent<engine::ClipPlayer>();
  if (rayfirer) weaponfirer = rayfirer->gameObject().getComponent<raycastfire>();
}

void meleeWeapon::melee() {
  if (!myanimation || !weaponfirer) lookUp();  // the rig may be wired after this woke
  if (!myanimation || myanimation->isPlaying() || attackAnims.empty()) return;
  auto& random = engine::Random::global();
  const std::string& swing = attackAnims[static_cast<size_t>(random.range(0, static_cast<int>(attackAnims.size())))];
  if (myAudioSource && attackSound) {
    myAudioSource->setClip(attackSound);
    myAudioSource->setPitch(0.9f + 0.1f * random.value());
    if (keys::Sound.get() == 1) myAudioSource->play();
  }
  myanimation->play(swing);
  startCoroutine(firedelayed(firedelay));
}

engine::Task meleeWeapon::firedelayed(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  // Checked here, after the wait, because melee lets a swing start without one.
  if (weaponfirer) weaponfirer->fireMelee();
}

const engine::MessageTable* meleeWeapon::messageTable() const {
  static const engine::MessageTable table =
      engine::MessageTable::inherit(Component::messageTable()).on("melee", &meleeWeapon::melee);
  // Inheriting the Component table keeps the base messages reachable alongside "melee".
  return &table;
}

}  // namespace game
