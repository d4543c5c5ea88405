// The level grid's locks and marks, the level tap and the two play sequences.
#include "game/core/scene_objects.h"
#include "game/menus/episode_selection_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/game_modes.h"
#include "game/core/index_guard.h"
#include "game/core/loading_level_controller.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/reward_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

/// Child `i` of a level button (or of its lock), or null when the scene gave it fewer children.
engine::GameObject* childOf(engine::GameObject* object, size_t i) {
  if (!object || object->transform().childCount() <= i) return nullptr;
  return &object->transform().child(i).gameObject();
}

engine::GameObject* markOf(const ObjectRef& level) { return childOf(level.get(), 0); }
engine::GameObject* lockOf(const ObjectRef& level) { return childOf(level.get(), 2); }
engine::GameObject* nextMarkerOf(const ObjectRef& level) { return childOf(lockOf(level), 0); }

void showMenuLoadingScreen() {
  if (MainMenuController::instance) show(MainMenuController::instance->LoadingScreen, true);
}

void showInterstitial() {
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
}

}  // namespace

void EpisodeSelectionController::awake() {
  // The reward that opens the next level redraws whichever level panel is current.
  RewardManager::refreshLevelList = [] {
    if (Instance) Instance->refresh();
  };
}

void EpisodeSelectionController::onEnable() {
  Instance = this;
  show(cf_Canvas, true);
  refresh();
}

// The engine stops a sequence with its object, so a panel shown again takes presses again.
void EpisodeSelectionController::onDisable() { playStarted_ = false; }

int EpisodeSelectionController::currentMode() {
  return guardIndex(keys::ModeSelected.get(), kModeCount, "ModeSelected");
}

int EpisodeSelectionController::openUpTo() const {
  const int mode = currentMode();
  const int unlocked = keys::LevelsUnlocked.get(mode);
  if (unlocked < 0) {
    engine::logWarning("PREFS: saved open level {} of mode {} is below 0; level 1 stays open", unlocked, mode);
    return 0;
  }
  // Kept within the grid, so U + 1 below never overflows; every value past the last level opens all.
  const int last = std::max(static_cast<int>(Levels.size()) - 1, 0);
  return std::min(unlocked, last);
}

void EpisodeSelectionController::refresh() {
  const int u = openUpTo();
  for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
    const ObjectRef& level = Levels[static_cast<size_t>(i)];
    const bool open = i <= u;
    show(lockOf(level), !open);
    show(markOf(level), open);
    if (!open) show(nextMarkerOf(level), i == u + 1);
  }
  if (NextPlayButton) show(&NextPlayButton->gameObject(), true);
  show(nextLevelAdButton, u + 1 < static_cast<int>(Levels.size()));
}

void EpisodeSelectionController::EpisodeSelect(int index) {
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
  keys::LevelNo.set(index);
  for (size_t i = 0; i < Levels.size(); ++i) show(markOf(Levels[i]), static_cast<int>(i) == index);
  analytics().logEvent("Level Selection", "Level No.", index + 1);
}

void EpisodeSelectionController::newPlayButtonOnLevel() {
  if (playStarted_) return;
  playStarted_ = true;
  if (RemoteConfig::getBool(remote_keys::kLevelSelectionPlay)) showInterstitial();
  show(NextBtnLoading, true);
  startCoroutine(NextButtonLoading());
}

void EpisodeSelectionController::NextButton() {
  if (playStarted_) return;
  playStarted_ = true;
  keepPlayableLevel();
  showMenuLoadingScreen();
  startCoroutine(loadGamePlay());
}

engine::Task EpisodeSelectionController::NextButtonLoading() {
  co_await engine::WaitForSecondsRealtime(kOverlaySeconds);
  show(modePanel, true);
  show(NextBtnLoading, false);
  playStarted_ = false;
}

engine::Task EpisodeSelectionController::loadGamePlay() {
  co_await engine::WaitForSeconds(kOverlaySeconds);
  showMenuLoadingScreen();
  if (LoadingLevelController::instance) {
    LoadingLevelController::instance->LoadLevel("Gameplay");  // the menu is leaving: presses stay ignored
  } else {
    engine::logWarning("MENU: no loading screen in this scene to load the level through");
    playStarted_ = false;
  }
  showInterstitial();
}

void EpisodeSelectionController::keepPlayableLevel() const {
  if (Levels.empty()) return;
  const int level = keys::LevelNo.get(), u = openUpTo();
  if (level >= 0 && level <= u) return;
  engine::logWarning("MENU: saved level {} is not open in this mode; playing level {}", level + 1, u + 1);
  keys::LevelNo.set(u);
}

}  // namespace game
