// The boot steps. Depends on engine core, the scene flow helpers and the ads manager.
#include "game/core/boot_steps.h"

#include "game/core/scene_flow.h"
#include "game/services/ads_manager.h"

namespace game {

void LoadLevel::start() { startCoroutine(Delay()); }

engine::Task LoadLevel::Delay() {
  co_await engine::WaitForSeconds(kDelaySeconds);
  engine::Engine::current().scenes().load(scenes::StartGame);
}

void StartGameTo::start() {
  if (AdsManager::Instance) AdsManager::Instance->LoadAd();
  invoke("LoadGame", kDelaySeconds);
}

void StartGameTo::LoadGame() { scenes::startLoad(scenes::Splash, true); }

const engine::MessageTable* StartGameTo::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("LoadGame", &StartGameTo::LoadGame);
  return &table;
}

}  // namespace game
