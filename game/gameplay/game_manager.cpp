/*
 * Runs one level from set-up to exit. Enabling picks the mode and level from saved keys and places
 * the player; start then sets the clock, the counters and the first wave. Kills reported to
 * CountDead drive everything after that: they call the next wave once the spawned enemies are
 * dead, and complete the level at its target. Completion and failure both check that the level is
 * not already settled, so only the first one counts. Delayed steps are coroutines or named
 * invokes, and the scaled waits depend on the time scale that pausing and the revive offer change.
 */
#include "game/gameplay/game_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/counter_text.h"
#include "game/core/game_modes.h"
#include "game/core/index_guard.h"
#include "game/core/loading_level_controller.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/spawn_points_getter.h"
#include "game/gameplay/timer_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/player/playercontroller.h"
#include "game/player/unlockgun.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"

namespace game {

using engine::Ref;
using engine::Text;
using engine::Time;
using engine::Vec4;

namespace {

constexpr float kReviveThreshold = 15.0f;  // seconds left on the clock
// At this rate a scaled wait of 2 seconds would take 20,000 real ones.
constexpr float kReviveTimeScale = 0.0001f;  // scaled timers crawl rather than stop
constexpr float kFirstWaveDelay = 2.0f;
constexpr float kSpawnBandMin = 19.5f;
constexpr float kSpawnBandMax = 60.0f;
constexpr int kKillCoins = 100;
constexpr int kHeadShotCoins = 200;
const Vec4 kGreen{0, 1, 0, 1};
const Vec4 kRed{1, 0, 0, 1};

// Scene references may be unset; these helpers skip such ones, so callers need no test of their
// own.
void setActive(const Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

void setText(const Ref<Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

// Mode 2 with "LevelFail" gives "m2_LevelFail".
std::string modeEvent(int mode, std::string_view what) { return "m" + std::to_string(mode) + "_" + std::string(what); }

engine::SceneManager& scenes() { return engine::Engine::current().scenes(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

int GameManager::levelTableSize() const {
  // The shortest table sets the count, so a levelNo below it is valid in all three: sizes 30, 30
  // and 28 give 28.
  return static_cast<int>(std::min({LevelEnemies.size(), LevelHeadShotsCount.size(), LevelTime.size()}));
}

void GameManager::onEnable() {
  mode_ = guardIndex(keys::ModeSelected.get(), kModeCount, "ModeSelected");
  // With empty tables levelNo is 0 but indexes nothing; start, CountDead and SpawnEnemies each
  // test for that before reading a table.
  levelNo = levelTableSize() > 0 ? guardIndex(keys::LevelNo.get(), levelTableSize(), "LevelNo") : 0;
  setUpMap();
  setText(lvlTxt, std::to_string(levelNo + 1));
  setText(modeTxt, kModeTitles[static_cast<size_t>(mode_)]);
  LevelFailTimer = getComponent<TimerController>();
  instance = this;
  if (auto* settings = getComponent<engine::RenderSettings>(); settings && mode_ < static_cast<int>(SkyBoxes.size()))
    settings->environment() = SkyBoxes[mode_];
  // Emptied first so that enabling again does not add the sources twice. Order matters: source 0
  // plays the music and source 1 the button clicks.
  thisSources.clear();
  for (auto* s : gameObject().getComponents<engine::AudioSource>()) thisSources.emplace_back(s);
  setAllLevelLabels();
  // Rolled without knowing how many starts the mode has; placePlayer guards it against the real
  // count.
  const int startIndex = engine::Random::global().range(0, 5);
  if (mode_ < static_cast<int>(ModesEnemySpawnObjects.size())) setActive(ModesEnemySpawnObjects[mode_], true);
  placePlayer(startIndex);
  if (keys::Music.get() == 1 && !thisSources.empty() && thisSources[0]) thisSources[0]->play();
}

// Switches on the chosen map only; nothing here switches the others off.
void GameManager::setUpMap() {
  if (mode_ < static_cast<int>(Maps.size())) setActive(Maps[mode_], true);
}

// Levels are stored from 0 and shown from 1, so levelNo 0 reads "1".
void GameManager::setAllLevelLabels() {
  for (auto& label : LevelNumber) setText(label, std::to_string(levelNo + 1));
}

// Mode 3 has one fixed start; other modes take a child of their own starts object. When neither is
// set the player keeps its present position but is still activated.
void GameManager::placePlayer(int startIndex) {
  if (!Player) return;
  engine::Transform* start = nullptr;
  if (mode_ == 3) {
    if (curntPlayerSpwanPoint) start = &curntPlayerSpwanPoint->transform();
  } else if (mode_ < static_cast<int>(ModesPlayerPositions.size()) && ModesPlayerPositions[mode_]) {
    engine::Transform& starts = *ModesPlayerPositions[mode_];
    if (starts.childCount() > 0)
      start = &starts.child(static_cast<size_t>(guardIndex(startIndex, starts.childCount(), "player start")));
  }
  if (start) Player->setPositionAndRotation(start->position(), start->rotation());
  // Comes after the move, so anything that runs on activation sees the final position.
  Player->gameObject().setActive(true);
}

void GameManager::start() {
  // Turns auto-shoot back on at every level start, whatever the player last chose with the toggle.
  keys::AutoShoot.set(1);
  // The time scale is global, so a pause or revive offer from an earlier level could otherwise
  // still be in force.
  Time::setTimeScale(1.0f);
  if (levelTableSize() == 0) {
    engine::logError("GAMEPLAY: the level tables are empty; nothing to play");
    return;
  }
  // More than 7 enemies come in waves of 4, fewer in waves of 3: a level of 8 is 4 and 4, a level
  // of 7 is 3, 3 and 1.
  enemyWaveLength = LevelEnemies[levelNo] > 7 ? 4 : 3;
  invoke("SpawnEnemies", kFirstWaveDelay);
  setCounter(HeadShotsCountText, headShotsCount, LevelHeadShotsCount[levelNo]);
  setCounter(BodyCountsText, bodyShotsCount, LevelEnemies[levelNo]);
  if (TimerController::instance) TimerController::instance->StartTimer(LevelTime[levelNo]);
  ChechShootToggle();
  if (ArmMaterial && !ArmsTextures.empty())
    ArmMaterial->texture = ArmsTextures[engine::Random::global().range(0, static_cast<int>(ArmsTextures.size()))];
  TotalDeath = LevelHeadShotsCount[levelNo] + LevelEnemies[levelNo] - 1;
  RequiredDeath = bodyShotsCount + headShotsCount;
  analytics().customEvent(modeEvent(mode_, "LevelStart"), {{"gameplay", levelNo}});
  if (AdsManager::Instance) RemoteConfig::getBool(remote_keys::kGameplayBanner);  // read; no banner hangs on it yet
}

void GameManager::update() {
  // This total is compared with LevelTime in LevelCompleteWait to decide the third star.
  gameplayTime += Time::deltaTime();
  if (!playercontroller::instance) return;
  // Exactly 15 seconds opens the offer and 0 does not. The test holds on frame after frame, so
  // OpenReviveOffer itself has to ignore repeats.
  if (LevelFailTimer && LevelFailTimer->GameTime > 0.0f && LevelFailTimer->GameTime <= kReviveThreshold)
    OpenReviveOffer();
}

void GameManager::OpenReviveOffer() {
  // The flag goes up on the first call and stays up, so a level makes at most one offer, even if
  // the clock is raised and falls below 15 again. A settled level gets none.
  if (ShowedBoostPanelOnce || levelSettled()) return;
  ShowedBoostPanelOnce = true;
  if (GotBoostOnce) return;
  setActive(RevivePanel, true);
  Time::setTimeScale(kReviveTimeScale);
}

void GameManager::ChechShootToggle() {
  if (AutoShootToggle) AutoShootToggle->setIsOn(keys::AutoShoot.get() == 1);
}

void GameManager::setCounter(const Ref<Text>& label, int value, int target) { setText(label, counterText(value, target)); }

// ---------------------------------------------------------------------------------------------
// Buttons

void GameManager::BtnAction(const std::string& name) {
  // The click sounds even for a press that is then ignored. A name that matches no branch does
  // nothing more.
  ClickEffect();
  if (leaving_) return;  // the loading overlay is up; the level is on its way out
  if (name == "restart") {
    beginLeaving();
    // The wait in loadingforretry runs in scaled time, so a restart from the pause panel, where
    // the scale is 0, would never finish without this.
    Time::setTimeScale(1.0f);
    setActive(loadingForNext, true);
    startCoroutine(loadingforretry());
  } else if (name == "clearlevelrestart") {
    // Reloads at once, without the overlay and seven-second wait of "restart".
    beginLeaving();
    scenes().loadAsync(scenes().active().name);
  } else if (name == "pause") {
    Time::setTimeScale(0.0f);
    setActive(PausePanel, true);
    showInterstitialIf(remote_keys::kPause);
  } else if (name == "resume") {
    Time::setTimeScale(1.0f);
    setActive(PausePanel, false);
  } else if (name == "home") {
    beginLeaving();
    Time::setTimeScale(1.0f);
    setActive(loadingForNext, true);
    startCoroutine(loadingforHome());
  } else if (name == "next") {
    beginLeaving();
    setActive(loadingForNext, true);
    startCoroutine(LoadingForNext());
    analytics().logEvent("score_next_btn_click");
  } else if (name == "homenext" || name == "homeClearPanel") {
    beginLeaving();
    keys::LevelsUnlocked.set(mode_, keys::LevelsUnlocked.get(mode_) + 1);
    scenes().loadAsync("MainMenu");
    if (name == "homeClearPanel") keys::FromGamePlayHome.set(1);
  } else if (name == "rateus") {
    keys::Rated.set(1);
  }
}

// Nothing here lowers the flag again, so after this BtnAction answers presses with the click sound
// only. Each exit calls this first, which keeps two loads from being started by two presses.
void GameManager::beginLeaving() {
  leaving_ = true;
  // An offer left open would crawl the leaving wait and cannot be reached under the overlay.
  if (RevivePanel && RevivePanel->activeSelf()) CloseRevivePanel();
}

void GameManager::ShootToggle(bool toggle) { keys::AutoShoot.set(toggle ? 1 : 0); }

// Switches all guns off before one goes on, so no two stay active. With three guns the index runs
// 0, 1, 2 and back to 0.
void GameManager::GunsChange() {
  if (Guns.empty()) return;
  for (auto& g : Guns) setActive(g, false);
  if (gunsIndex < static_cast<int>(Guns.size()) - 1) {
    ++gunsIndex;
    getgunIndex = gunsIndex;
  } else {
    gunsIndex = 0;
  }
  setActive(Guns[gunsIndex], true);
}

void GameManager::SetTimeScale() { Time::setTimeScale(1.0f); }

// Uses the second source so that the music on the first is left alone; silent unless "Sound" is
// saved as 1.
void GameManager::ClickEffect() {
  if (Click && thisSources.size() > 1 && thisSources[1] && keys::Sound.get() == 1) thisSources[1]->playOneShot(Click);
}

// An advert needs both the remote flag and a live ads manager. The pause button and the three
// placements below share this rule.
void GameManager::showInterstitialIf(std::string_view remoteFlag) {
  if (RemoteConfig::getBool(remoteFlag) && AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
}

void GameManager::PauseHomeInterstitial() { showInterstitialIf(remote_keys::kPauseHome); }
void GameManager::WinNextRC() { showInterstitialIf(remote_keys::kWinNext); }
void GameManager::FailretryInterstitial() { showInterstitialIf(remote_keys::kFailRetry); }

// ---------------------------------------------------------------------------------------------
// Kills and completion

void GameManager::CountDead(bool isHeadShot) {
  if (levelTableSize() == 0) return;
  if (isHeadShot) {
    ++headShotsCount;
    setCounter(HeadShotsCountText, headShotsCount, LevelHeadShotsCount[levelNo]);
    if (headShotsCount >= LevelHeadShotsCount[levelNo] && HeadShotsCountText) HeadShotsCountText->setColor(kGreen);
    startCoroutine(HeadShotWait());
  }
  // Head shots reach this line too, so bodyShotsCount is the count of all kills: three kills, one
  // of them a head shot, leave it at 3 and headShotsCount at 1.
  ++bodyShotsCount;
  setCounter(BodyCountsText, bodyShotsCount, LevelEnemies[levelNo]);
  if (bodyShotsCount >= LevelEnemies[levelNo]) {
    if (BodyCountsText) BodyCountsText->setColor(kGreen);
    LevelComplete();
  } else if (bodyShotsCount == enemiesSpawned) {
    // The next wave waits until everything spawned so far is dead. In a level of 7 that happens at
    // 3 and 6 kills; the seventh takes the completion branch instead.
    invoke("SpawnEnemies", kFirstWaveDelay);
  }
}

// The two seconds are scaled time, so a pause keeps the object on screen.
engine::Task GameManager::HeadShotWait() {
  setActive(HeadShotObj, true);
  co_await engine::WaitForSeconds(2.0f);
  setActive(HeadShotObj, false);
}

void GameManager::LevelComplete() {
  if (levelSettled()) return;  // later kills must not pay the level again, nor win a lost one
  outcome_ = Outcome::Completed;
  setText(HeadShotShow, std::to_string(headShotsCount));
  setText(Kills, std::to_string(bodyShotsCount));
  totalKills = headShotsCount + bodyShotsCount;
  setText(Total, std::to_string(totalKills));
  // A head shot is in both counts and so earns from both rates. Ten kills with four head shots
  // give 10 x 100 + 4 x 200 = 1,800.
  bodyKillScore = bodyShotsCount * kKillCoins;
  HeadKillScore = headShotsCount * kHeadShotCoins;
  getTotal = TempScore = bodyKillScore + HeadKillScore;
  _2xreward = 2 * getTotal;
  setText(EarnedCoins, std::to_string(getTotal));
  if (playercontroller::instance) playercontroller::instance->respondstoInput = false;
  startCoroutine(LevelCompleteWait());
}

// j grows by the frame time, so the count takes about one second: 500 shows 125 at j = 0.25. The
// loop can end short of the full amount, so the last line writes it exactly. The label is taken by
// value because the coroutine must keep it across its waits.
engine::Task GameManager::countUp(Ref<Text> label, int amount) {
  float j = 0.0f;
  do {
    setText(label, std::to_string(static_cast<int>(static_cast<float>(amount) * j)));
    co_await engine::nextFrame();
    j += Time::deltaTime();
  } while (j <= 1.0f);
  setText(label, std::to_string(amount));
}

engine::Task GameManager::LevelCompleteWait() {
  setText(LevelNoShow, std::to_string(levelNo + 1));
  setText(Total, std::to_string(totalKills));
  co_await engine::WaitForSeconds(2.5f);
  // Only levelNo 0 to 2 can offer a gun, numbered 1 to 3, and only while it is locked. Exactly one
  // of the two panels is asked to open; after an offer, the claim methods open the complete panel.
  const bool gunOffered = levelNo <= 2 && keys::GunUnlocked.get(levelNo + 1) != 1;
  setActive(unlockguns, gunOffered);
  setActive(MissionCompPanel, !gunOffered);
  setCompleteAnalytics();
  totalRewardTemp = 0;
  rewardsTemp = {500, 100, 100};
  // The stars stand for finishing, for reaching the head-shot target and for keeping within the
  // level time. Finishing in time but short of head shots counts up 500 + 100 = 600.
  starsFlag = {true, headShotsCount >= LevelHeadShotsCount[levelNo], gameplayTime <= LevelTime[levelNo]};
  // Saved before the animations below, so leaving while they run does not lose the level's pay.
  keys::TotalCash.set(cappedSum(keys::TotalCash.get(), getTotal));
  co_await engine::WaitForSeconds(3.0f);
  // Each count is awaited, so the rewards run one after another and the total starts only when the
  // last is done.
  for (size_t i = 0; i < 3; ++i) {
    if (starsFlag[i]) {
      totalRewardTemp += rewardsTemp[i];
      co_await countUp(RewardTexts[i], rewardsTemp[i]);
    } else if (RewardTexts[i]) {
      RewardTexts[i]->setColor(kRed);
      RewardTexts[i]->setText("X");
    }
  }
  co_await countUp(TotalReward, totalRewardTemp);
  analytics().logLevelUp(keys::LevelNo.get());
  // Only the first six levels log an event of their own, "Level_1_Completed" to
  // "Level_6_Completed".
  if (levelNo <= 5) analytics().logEvent("Level_" + std::to_string(levelNo + 1) + "_Completed");
}

// ---------------------------------------------------------------------------------------------
// Failure, revive, rewards

void GameManager::LevelFail() {
  // A level already won cannot be lost afterwards, and a second failure shows no second advert.
  if (levelSettled()) return;
  outcome_ = Outcome::Failed;
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
  startCoroutine(LevelFailWait());
}

engine::Task GameManager::LevelFailWait() {
  setActive(MissionFailPanel, true);
  if (keys::Music.get() == 1 && !thisSources.empty() && thisSources[0]) {
    thisSources[0]->stop();
    thisSources[0]->play();
  }
  analytics().customEvent(modeEvent(mode_, "LevelFail"), {{"gameplay", levelNo}});
  co_await engine::WaitForSeconds(0.5f);
  analytics().logEvent("Level_Failed", "Level_No ", levelNo + 1);
}

// Ends the crawl, refills the player's hit points and adds a minute: an offer opened with 15
// seconds left resumes with about 75.
void GameManager::ReviveAdSuccessful() {
  Time::setTimeScale(1.0f);
  GotBoostOnce = true;
  if (playercontroller::instance) playercontroller::instance->hitpoints = playercontroller::instance->maxhitpoints;
  if (LevelFailTimer) LevelFailTimer->GameTime += 60.0f;
  setActive(RevivePanel, false);
}

// Declines the offer: play goes on with the time that was left. The countdown uses it when there
// is no advert component, and beginLeaving when an offer is still open.
void GameManager::CloseRevivePanel() {
  Time::setTimeScale(1.0f);
  setActive(RevivePanel, false);
}

// LevelCompleteWait pays the plain score, so only one more TempScore is added here. For a score of
// 1,800 the label reads 3,600 and 1,800 is paid. The button is then disabled against a second
// payment.
void GameManager::doublerewardCoins() {
  setText(EarnedCoins, std::to_string(_2xreward));
  keys::TotalCash.set(cappedSum(keys::TotalCash.get(), TempScore));
  if (_2xBtn) _2xBtn->setInteractable(false);
}

void GameManager::ClaimGun() {
  // Without an unlockgun object this falls back to levelNo + 1, the same gun number
  // LevelCompleteWait tested for the offer.
  const int gun = unlockgun::instance ? unlockgun::instance->pointer : levelNo + 1;
  keys::GunUnlocked.set(gun, 1);
  keys::SelectedGun.set(gun);
  setActive(unlockguns, false);
  setActive(MissionCompPanel, true);
}

void GameManager::UnlockGunWithvideo() {
  keys::GunUnlocked.set(2, 1);
  keys::SelectedGun.set(2);
  setActive(unlockguns, false);
  setActive(MissionCompPanel, true);
}

// ---------------------------------------------------------------------------------------------
// Leaving the level

engine::Task GameManager::LoadingForNext() {
  // Real time, unlike the retry and home waits, so it ends whatever the time scale is; the scale
  // returns to 1 only afterwards.
  co_await engine::WaitForSecondsRealtime(7.0f);
  setActive(loadingForNext, false);
  // The complete panel shows the level number; after the last level of a mode ("30") the player
  // goes back to the menu, where the next mode opens.
  const bool lastOfMode = LevelNoShow && LevelNoShow->text() == "30";
  Time::setTimeScale(1.0f);
  // Only finishing the newest open level unlocks another: at 5 unlocked, levelNo 5 raises it to 6
  // while a replay of 2 changes nothing. This must come before levelNo moves on.
  if (levelNo == keys::LevelsUnlocked.get(mode_)) keys::LevelsUnlocked.set(mode_, keys::LevelsUnlocked.get(mode_) + 1);
  // Wraps after the last level: with 30 entries, 29 becomes 0. The saved value is what onEnable
  // reads in the next scene.
  levelNo = levelNo + 1 == static_cast<int>(LevelEnemies.size()) ? 0 : levelNo + 1;
  keys::LevelNo.set(levelNo);
  MainMenuController::fromGameplay = true;
  setActive(LoadingPanel, true);
  if (lastOfMode) engine::logInfo("LoadMainMenu");
  // Build index 1 is the main menu.
  const std::string next = lastOfMode ? scenes().nameOf(1) : "Gameplay";
  // Behind the scene's loading screen, whose bar shows the load's true progress; a load at once
  // as well would cut it short. A scene without a loading screen loads at once.
  if (LoadingLevelController::instance) {
    LoadingLevelController::instance->LoadLevel(next);
  } else {
    scenes().load(next);
  }
}

// LevelNo is left as it was, so the reloaded scene sets up the same level.
engine::Task GameManager::loadingforretry() {
  co_await engine::WaitForSeconds(7.0f);
  setActive(loadingForNext, false);
  scenes().loadAsync(scenes().active().name);
}

// Also a scaled wait, so the caller must have put the time scale back to 1.
engine::Task GameManager::loadingforHome() {
  co_await engine::WaitForSeconds(7.0f);
  setActive(loadingForNext, false);
  scenes().loadAsync("MainMenu");
}

// ---------------------------------------------------------------------------------------------
// Waves

void GameManager::SpawnEnemies() {
  auto store = SpawnPointsGetter::instance;
  if (!store || levelTableSize() == 0) {
    engine::logWarning("GAMEPLAY: no spawn point store is active; the wave is skipped");
    return;
  }
  const std::vector<engine::Vec3> points = store->GetPoints(enemyWaveLength, kSpawnBandMin, kSpawnBandMax);
  auto& rng = engine::Random::global();
  const int soldiers = static_cast<int>(TerroristEnemyPrefab.size());
  for (int k = 0; k < enemyWaveLength; ++k) {
    // Keeps enemiesSpawned from passing the level's total, so the last wave may be smaller than
    // the points requested for it.
    if (enemiesSpawned >= LevelEnemies[levelNo]) continue;
    // Both kinds are needed in every mode, since each spawn takes its prefab from one and its
    // rotation from the other.
    if (soldiers == 0 || !ZombieEnemyPrefab) {
      engine::logError("GAMEPLAY: enemy templates are missing; the wave is skipped");
      return;
    }
    const engine::Prefab& soldier = TerroristEnemyPrefab[rng.range(0, soldiers)];
    if (mode_ == 0) engine::instantiate(soldier, points[k], ZombieEnemyPrefab.rotation);
    else engine::instantiate(ZombieEnemyPrefab, points[k], soldier.rotation);
    ++enemiesSpawned;
  }
}

// Ties the name given to invoke to the method, so the text here must match the calls in start and
// CountDead. The table is built on first use and shared by all instances.
const engine::MessageTable* GameManager::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("SpawnEnemies", &GameManager::SpawnEnemies);
  return &table;
}

}  // namespace game
