/*
 * Two paths lead to explode(): the fuse that start() sets running, and a contact. Whichever comes
 * first hands the blast values to the spawned effect and destroys the rocket.
 */
#include "game/player/rocket.h"

#include "engine/physics/collider.h"
#include "game/player/explosion_force.h"

namespace game {

namespace {

/// The player's capsule and anything carried under it.
bool isPlayer(const engine::GameObject& o) {
  // Walks up through the parents, so a collider deep under the tagged root still counts as the
  // player.
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().compareTag("Player")) return true;
  return false;
}

}  // namespace

void rocket::start() { startCoroutine(fuse()); }

engine::Task rocket::fuse() {
  co_await engine::WaitForSeconds(flightSeconds);
  explode();
}

void rocket::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && isPlayer(*collision.gameObject)) return;
  explode();
}

void rocket::explode() {
  // Turns away every call after the first, so several contacts give one blast.
  if (std::exchange(exploded, true)) return;
  if (explosion) {
    engine::GameObject& blast = engine::instantiate(explosion, transform().position(), transform().rotation());
    // Set before its first frame, when the blast goes off.
    if (auto* force = blast.getComponent<explosionForce>()) {
      force->radius = radius;
      force->power = power;
      force->damage = damage;
    }
  }
  engine::GameObject::destroy(gameObject());
}

}  // namespace game
