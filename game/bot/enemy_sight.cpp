/*
 * Scans the objects tagged "Enemy" afresh at each call and keeps nothing in between. Both searches
 * pass over enemies that fail alive and keep the smallest distance; the sight search also casts a
 * ray at each zone tagged "Body".
 */
#include "game/bot/enemy_sight.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

bool alive(const GameObject& enemy) {
  const auto* health = enemy.getComponent<EnemyDamageController>();
  return health && !health->dead() && enemy.activeInHierarchy();
}

// The zone must belong to this enemy's own hierarchy, so another enemy standing in the way does
// not count as seeing this one.
bool hitsZoneOf(const engine::RaycastHit& hit, const GameObject& enemy) {
  const GameObject* met = hit.gameObject();
  return met && met->getComponent<BodyPartsDamage>() && met->transform().isChildOf(enemy.transform());
}

}  // namespace

std::optional<Vec3> nearestLivingEnemy(const Vec3& from) {
  std::optional<Vec3> best;
  for (GameObject* enemy : GameObject::findGameObjectsWithTag("Enemy")) {
    if (!alive(*enemy)) continue;
    const Vec3 at = enemy->transform().position();
    if (!best || glm::length(at - from) < glm::length(*best - from)) best = at;
  }
  return best;
}

std::optional<Vec3> nearestBodyInSight(const Vec3& eye) {
  std::optional<Vec3> best;
  float bestDistance = 1e9f;
  for (GameObject* enemy : GameObject::findGameObjectsWithTag("Enemy")) {
    if (!alive(*enemy)) continue;
    for (auto* zone : enemy->getComponentsInChildren<BodyPartsDamage>()) {
      if (zone->gameObject().tag() != "Body") continue;
      const Vec3 at = zone->transform().position();
      const float distance = glm::length(at - eye);
      engine::RaycastHit hit;
      // The zero test comes first because the direction divides by distance. The ray runs 1 m past
      // the zone's position, 11 m for one 10 m away, to reach a collider lying slightly behind
      // that point.
      const bool seen = distance > 0.0f && engine::Physics::raycast(eye, (at - eye) / distance, distance + 1.0f, hit) &&
                        hitsZoneOf(hit, *enemy);
      if (seen && distance < bestDistance) bestDistance = distance, best = at;
    }
  }
  return best;
}

}  // namespace game
