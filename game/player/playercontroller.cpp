#include "game/player/playercontroller.h"

#include "game/gameplay/game_manager.h"

namespace game {

namespace {
constexpr float kReviveHealth = 15.0f;
}

void playercontroller::awake() { instance = this; }

void playercontroller::Damage(float amount) { hitpoints -= amount; }

void playercontroller::update() {
  auto manager = GameManager::instance;
  if (!manager) return;
  if (hitpoints > 0.0f && hitpoints <= kReviveHealth) manager->OpenReviveOffer();
  if (hitpoints <= 0.0f) manager->LevelFail();
}

const engine::MessageTable* playercontroller::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("Damage", &playercontroller::Damage);
  return &table;
}

}  // namespace game
