/*
 * Takes a level from its start to one ending, tracked by a single outcome: Running, then Arriving,
 * then Won, with Failed reachable from the first two. Both endings halt the train and clear the
 * HUD and pause panel before their own panel shows. Pausing sets the engine's time scale to 0, so
 * the ways out of a level set it back to 1. The crew component turns damage into lost hit points
 * and tells the current mission when none are left.
 */
#include "game/train/train_mission.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "game/accessibility/vibration.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/core/scene_objects.h"
#include "game/secondary/secondary_menu_scene.h"
#include "game/services/analytics.h"
#include "game/train/coins_win.h"
#include "game/train/level_loader.h"

namespace game {

void TrainMission::start() {
  engine::Time::setTimeScale(1.0f);
  // LevelLoader has placed the level by now (it starts first); its platforms and posts are the
  // ground the walkers and raiders find their way on.
  if (auto* nav = engine::Engine::current().system<engine::NavigationSystem>()) nav->rebake();
  if (sounds) sounds->BGSound();
}

void TrainMission::update() {
  if (ProgressBar && train && lineLength > 0.0f) ProgressBar->setFillAmount(train->distance() / lineLength);
  // stopped() is also true before departure, so the Arriving test keeps a waiting train from
  // winning.
  if (outcome_ == Outcome::Arriving && train && train->stopped()) win();
}

void TrainMission::ArriveAtStation() {
  if (outcome_ != Outcome::Running) return;
  outcome_ = Outcome::Arriving;
  if (train) train->Brake();
}

void TrainMission::win() {
  outcome_ = Outcome::Won;
  endPlay();
  // Read on both sides of the payout so the text shows what was really added: 250 before and 350
  // after gives "+100 COINS".
  const int coinsBefore = keys::Coins.get();
  if (CoinsWin::instance) CoinsWin::instance->RewardWin();
  if (CoinsWonText) CoinsWonText->setText(fmt::format("+{} COINS", keys::Coins.get() - coinsBefore));
  if (sounds) sounds->StopLevelCompleteBGSound();
  analytics().logEvent("GamePlay", "level Complete", keys::Level_No.get());
  show(CompletePanel, true);
}

// The first ending stands, and its reason stays on the panel. A crew shot down while the train is
// still braking loses the level.
void TrainMission::fail(const std::string& reason) {
  if (outcome_ == Outcome::Won || outcome_ == Outcome::Failed) return;
  outcome_ = Outcome::Failed;
  endPlay();
  if (FailReasonText) FailReasonText->setText(reason);
  if (sounds) sounds->StopLevelFailedBGSound();
  analytics().logEvent("GamePlay", "level Failed", keys::Level_No.get());
  show(FailedPanel, true);
}

// Callers change outcome_ first: if it were still Arriving, update() would take the halted train
// for a win.
void TrainMission::endPlay() {
  if (train) train->Stop();
  show(Hud, false);
  show(PausePanel, false);
  engine::Time::setTimeScale(1.0f);
}

void TrainMission::Pause() {
  // A pause after the end would freeze time and lay the pause panel over the result.
  if (outcome_ == Outcome::Won || outcome_ == Outcome::Failed) return;
  GamePlaySound::playSceneClick();
  show(PausePanel, true);
  engine::Time::setTimeScale(0.0f);
}

void TrainMission::Resume() {
  GamePlaySound::playSceneClick();
  show(PausePanel, false);
  engine::Time::setTimeScale(1.0f);
}

void TrainMission::Retry() {
  GamePlaySound::playSceneClick();
  engine::Time::setTimeScale(1.0f);
  scenes::startLoad(kTrainSceneName, true);
}

void TrainMission::Next() {
  GamePlaySound::playSceneClick();
  engine::Time::setTimeScale(1.0f);
  // Level numbers are compared as indices from 0: with levelCount 3, finishing level 1 gives 2,
  // which loads if Levels is at least 2; finishing level 2 gives 3 and goes home.
  const int next = keys::Level_No.get() + 1;
  // The last level's Next, or one the store does not hold open, leads back to the level screen.
  if (next < 1 || next >= levelCount || next > keys::Levels.get()) return Home();
  keys::Level_No.set(next);
  scenes::startLoad(kTrainSceneName, true);
}

void TrainMission::Home() {
  engine::Time::setTimeScale(1.0f);
  scenes::startLoad(kSecondaryMenuScene, true);
}

void TrainCrew::Damage(float amount) {
  // The full value is taken at the first hit, so hitPoints can be set up until then. The minimum
  // of 1 keeps the bar's division valid. A hit of 30 on 100 fills the bar to 0.7.
  if (full_ <= 0.0f) full_ = std::max(hitPoints, 1.0f);
  // The negated test also turns away NaN. Ignoring hits on an empty crew means CrewDown() is
  // reported once.
  if (hitPoints <= 0.0f || !(amount > 0.0f)) return;
  hitPoints = std::max(0.0f, hitPoints - amount);
  vibrateOnDamage();
  if (HealthBar) HealthBar->setFillAmount(hitPoints / full_);
  if (hitPoints <= 0.0f && TrainMission::instance) TrainMission::instance->CrewDown();
}

const engine::MessageTable* TrainCrew::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("Damage", &TrainCrew::Damage);
  return &table;
}

}  // namespace game
