/*
 * Waits out a fuse in a coroutine begun by start(), then puts the explosion prefab at the object's
 * own position and rotation and destroys the object.
 */
#include "game/player/grenade.h"

#include "engine/core/log.h"

namespace game {

void grenade::Damage(float amount) { hitpoints -= amount; }

void grenade::start() { startCoroutine(fuse()); }

engine::Task grenade::fuse() {
  co_await engine::WaitForSeconds(waitTime);
  explode();
}

void grenade::explode() {
  // An unset prefab skips only the effect; the grenade is still destroyed.
  if (explosion) engine::instantiate(explosion, transform().position(), transform().rotation());
  engine::logInfo("Explosion Works");
  engine::GameObject::destroy(gameObject());
}

const engine::MessageTable* grenade::messageTable() const {
  static const engine::MessageTable table =
      engine::MessageTable::inherit(Component::messageTable()).on("Damage", &grenade::Damage);
  return &table;
}

}  // namespace game
