/*
 * Decides whether a level is being played, and uses that answer to pause on lost focus and to
 * inform the advert pacer. Focus changes arrive through a platform listener that lives as long as
 * AppLifecycle. The pacer gets the same check as a callback, so both follow one definition of
 * active play.
 */
#include "game/core/app_lifecycle.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/services/ads_manager.h"
#include "game/train/train_mission.h"

namespace game {
namespace {

// An unset reference counts as hidden: a missing panel does not block play, but a missing train
// Hud does.
bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

bool timeRunning() { return engine::Time::timeScale() > 0.0f; }

bool gameplayInPlay(const GameManager& m) {
  return !shown(m.PausePanel) && !shown(m.MissionCompPanel) && !shown(m.MissionFailPanel) && !shown(m.RevivePanel) &&
         !shown(m.loadingForNext) && !shown(m.LoadingPanel) && !shown(m.unlockguns);
}

bool trainInPlay(const TrainMission& t) {
  return shown(t.Hud) && !shown(t.PausePanel) && !shown(t.CompletePanel) && !shown(t.FailedPanel);
}

/// The stored mark read through a guard: anything but 0 or 1 is damage, read as never set.
bool firstRunSeen() {
  const int32_t v = keys::AdPaceFirstRunSeen.get();
  if (v == 0 || v == 1) return v == 1;
  engine::logWarning("PREFS: saved {} {} is neither 0 nor 1; taken as 0", keys::AdPaceFirstRunSeen.name, v);
  return false;
}

}  // namespace

bool levelInActivePlay() {
  if (!timeRunning()) return false;
  // An active GameManager decides alone; the train mission is asked only without one.
  if (GameManager::instance && GameManager::instance->isActiveAndEnabled()) return gameplayInPlay(*GameManager::instance);
  if (TrainMission::instance && TrainMission::instance->isActiveAndEnabled()) return trainInPlay(*TrainMission::instance);
  return false;
}

// Returns false when the pause panel is already up, so a second loss of focus does not pause
// again.
bool pauseLevelInPlay() {
  if (!levelInActivePlay()) return false;
  if (GameManager::instance) GameManager::instance->BtnAction("pause");
  else TrainMission::instance->Pause();
  return true;
}

AppLifecycle::AppLifecycle(engine::Engine& engine) : engine_(engine) {
  if (auto* platform = engine_.system<engine::Platform>())
    listener_ = platform->addFocusListener([this](bool focused) { focusChanged(focused); });
}

// The listener holds this object's pointer, so it must be gone before the object is.
AppLifecycle::~AppLifecycle() {
  if (auto* platform = engine_.system<engine::Platform>()) platform->removeFocusListener(listener_);
}

void AppLifecycle::focusChanged(bool focused) {
  auto* audio = engine_.system<engine::AudioSystem>();
  // Regained focus brings back the sound only; nothing here unpauses the level.
  if (focused) {
    if (audio) audio->resumeAll();
    return;
  }
  // The pause path may play its click: hold the sound after it, so the click waits too.
  if (pauseLevelInPlay()) engine::logInfo("LIFECYCLE: focus lost; the level is paused");
  if (audio) audio->pauseAll();
}

void startAdPacing(engine::Engine& engine) {
  if (!AdsManager::Instance) return;
  // Read before the mark is written; in the other order no session would count as the first.
  const bool firstSession = !firstRunSeen();
  if (firstSession) keys::AdPaceFirstRunSeen.set(1);
  AdPacingContext context;
  context.inActivePlay = levelInActivePlay;
  // Holds the engine by reference, so the engine must outlive the pacer. With no platform the
  // answer is false.
  context.inBackground = [&engine] {
    const auto* platform = engine.system<engine::Platform>();
    return platform && !platform->focused();
  };
  AdsManager& ads = *AdsManager::Instance;
  ads.setPacer(std::make_unique<AdPacer>(AdPacingRules{}, std::move(context), ads.now(), firstSession));
}

}  // namespace game
