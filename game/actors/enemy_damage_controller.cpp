#include "game/actors/enemy_damage_controller.h"

#include "game/gameplay/game_manager.h"

namespace game {

void EnemyDamageController::Damage(float amount) {
  if (isDead) return;
  Health -= amount;
  if (Health <= 0.0f) die(false);
}

void EnemyDamageController::HeadShot() {
  if (!isDead) die(true);
}

void EnemyDamageController::die(bool headShot) {
  isDead = true;
  Health = 0.0f;
  isHeadSot = headShot;
  ++GameManager::RequiredDeath;
  if (GameManager::instance) GameManager::instance->CountDead(headShot);
  isHeadSot = false;
  engine::GameObject::destroy(gameObject());
}

const engine::MessageTable* EnemyDamageController::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable()
                                                .on("Damage", &EnemyDamageController::Damage)
                                                .on("HeadShot", &EnemyDamageController::HeadShot);
  return &table;
}

}  // namespace game
