/*
 * Throws a grenade in two stages. throwstuff(), also reachable as a message, checks and spends the
 * count at once, then a coroutine spawns the projectile after ejectdelay and pushes it a frame
 * later.
 */
#include "game/player/throwgrenade.h"

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "game/core/saved_keys.h"

namespace game {

void throwgrenade::awake() { myanimation = getComponent<engine::ClipPlayer>(); }

void throwgrenade::throwstuff() {
  if (!myanimation) myanimation = getComponent<engine::ClipPlayer>();
  findInventory();
  // A clip still playing blocks another throw. A count of 1 passes and becomes 0; a count of 0 is
  // refused.
  if ((myanimation && myanimation->isPlaying()) || !inventory || inventory->grenade - 1 < 0) return;
  inventory->grenade -= 1;
  startCoroutine(throwprojectile(ejectdelay));
  playThrowSound();
  if (myanimation) myanimation->play(kThrowState);
}

// Our player root is tagged "Player" (not named "playerController"), so it is found by its tag.
void throwgrenade::findInventory() {
  if (!player) player = engine::GameObject::findWithTag("Player");
  if (!inventory && player) inventory = player->getComponent<weaponselector>();
}

void throwgrenade::playThrowSound() {
  if (!myAudioSource || !throwSound) return;
  myAudioSource->setClip(throwSound);
  // A random value of 0.5 gives a pitch of 0.95.
  myAudioSource->setPitch(0.9f + 0.1f * engine::Random::global().value());
  if (keys::Sound.get() == 1) myAudioSource->play();
}

engine::Task throwgrenade::throwprojectile(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  if (!projectile) co_return;
  engine::Ref<engine::GameObject> thrown = engine::instantiate(projectile, transform().position(), transform().rotation());
  co_await engine::nextFrame();
  // The projectile may have been destroyed during the frame's wait.
  if (!thrown) co_return;
  // Along the body's own axes: a throwforce of 8 pushes 2 up and 8 forward.
  if (auto* body = thrown->getComponent<engine::Rigidbody>()) body->addRelativeForce({0.0f, throwforce * 0.25f, throwforce});
}

const engine::MessageTable* throwgrenade::messageTable() const {
  static const engine::MessageTable table =
      engine::MessageTable::inherit(Component::messageTable()).on("throwstuff", &throwgrenade::throwstuff);
  return &table;
}

}  // namespace game
