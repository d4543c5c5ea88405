// GameManager: the level controller of the gameplay scene. When the scene loads it turns the saved
// selection (mode, level) into a level — map, sky, player start, labels, music, mission timer, first
// wave, automatic-fire toggle, arm skin — and during play it counts kills, completes or fails the
// level, runs the once-per-level revive offer, pays the rewards and leaves through next, retry or home.
// A level ends once: after a win, a failure or the start of a way out nothing reopens the revive
// offer, fails or completes it, and a way out begins once.
// HUD and panel buttons reach it through BtnAction(command) and its public handlers.
// Depends on engine core/ui/audio/render, game/core (saved progress), game/services, TimerController.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

class TimerController;

class GameManager : public engine::Component {
 public:
  // ---- set in the scene ------------------------------------------------------------------------
  engine::Ref<engine::GameObject> curntPlayerSpwanPoint;  // player start of mode 3
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::GameObject> MissionCompPanel;
  engine::Ref<engine::GameObject> MissionFailPanel;
  engine::Ref<engine::GameObject> HeadShotObj;
  engine::Ref<engine::GameObject> loadingForNext;
  engine::Ref<engine::Transform> Player;
  std::vector<engine::Environment> SkyBoxes;  // one per mode
  engine::Ref<engine::Text> LevelNoShow;
  engine::Ref<engine::Text> FailLevelNoShow;
  std::vector<engine::Ref<engine::Transform>> ModesPlayerPositions;  // children are the starts
  std::vector<engine::Ref<engine::GameObject>> ModesEnemySpawnObjects;
  std::vector<engine::Ref<engine::GameObject>> Maps;
  std::vector<engine::Ref<engine::GameObject>> MapsEffects;
  std::vector<int> LevelEnemies;
  std::vector<int> LevelHeadShotsCount;
  std::vector<float> LevelTime;
  std::vector<engine::Prefab> TerroristEnemyPrefab;
  engine::Prefab ZombieEnemyPrefab;
  engine::AudioClipPtr Click;
  bool CanHeadShot = true;
  engine::Ref<engine::Toggle> AutoShootToggle;
  engine::Ref<engine::Text> BodyCountsText;
  engine::Ref<engine::Text> HeadShotsCountText;
  engine::Ref<engine::Text> EarnedCoins;
  std::array<engine::Ref<engine::Text>, 3> RewardTexts;
  engine::Ref<engine::Text> TotalReward;
  std::shared_ptr<engine::Material> ArmMaterial;
  std::vector<std::shared_ptr<const engine::Image>> ArmsTextures;
  std::vector<engine::Ref<engine::GameObject>> Guns;
  std::vector<engine::Ref<engine::GameObject>> GunsImage;
  std::vector<engine::Ref<engine::GameObject>> ModesPlayerPos;
  engine::Ref<engine::Text> HeadShotShow;
  engine::Ref<engine::Text> Kills;
  engine::Ref<engine::Text> Total;
  engine::Ref<engine::Text> earnedCoins;
  std::vector<engine::Ref<engine::Text>> LevelNumber;
  engine::Ref<engine::Text> modeTxt;
  engine::Ref<engine::Text> lvlTxt;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> unlockguns;
  engine::Ref<engine::GameObject> RevivePanel;
  engine::Ref<engine::Button> _2xBtn;

  // ---- level state -----------------------------------------------------------------------------
  bool GotBoostOnce = false;
  bool ShowedBoostPanelOnce = false;
  engine::Ref<TimerController> LevelFailTimer;
  int _2xreward = 0;
  int TempScore = 0;

  // ---- statics (live across scene loads) -------------------------------------------------------
  static inline engine::Ref<GameManager> instance;
  static inline int gunsIndex = 0;
  static inline bool HeadShotVisual = false;
  static inline int TotalDeath = 0;
  static inline int RequiredDeath = 0;
  static inline int countHeadShot = 0;
  static inline int CountKills = 0;
  static inline int getgunIndex = 0;

  // ---- commands and handlers -------------------------------------------------------------------
  void BtnAction(const std::string& name);
  void ShootToggle(bool toggle);
  void GunsChange();
  void SetTimeScale();
  void ClickEffect();
  void PauseHomeInterstitial();
  void setStartAnalytics() {}
  void setCompleteAnalytics() {}

  void CountDead(bool isHeadShot);
  void LevelComplete();
  void LevelFail();
  void ReviveAdSuccessful();
  void CloseRevivePanel();
  /// Opens the revive offer (timer or health threshold) unless it already opened in this level or
  /// the level is settled.
  void OpenReviveOffer();
  void doublerewardCoins();
  void ClaimGun();
  void UnlockGunWithvideo();
  void WinNextRC();
  void FailretryInterstitial();
  void FailHomeInterstitial() {}
  void SpawnEnemies();

  // ---- reads for tests and the HUD ---------------------------------------------------------------
  int levelIndex() const { return levelNo; }
  int modeIndex() const { return mode_; }
  int headShots() const { return headShotsCount; }
  int kills() const { return bodyShotsCount; }
  int spawned() const { return enemiesSpawned; }
  int waveLength() const { return enemyWaveLength; }
  int levelCoins() const { return getTotal; }
  float playTime() const { return gameplayTime; }
  bool levelFailed() const { return outcome_ == Outcome::Failed; }
  bool levelCompleted() const { return outcome_ == Outcome::Completed; }
  /// Won, lost, or being left (next, retry, home): from then on nothing opens the revive offer,
  /// fails or completes the level.
  bool levelSettled() const { return outcome_ != Outcome::Open || leaving_; }

  // ---- hooks -------------------------------------------------------------------------------------
  void onEnable() override;
  void start() override;
  void update() override;
  const engine::MessageTable* messageTable() const override;

 private:
  engine::Task HeadShotWait();
  engine::Task LevelCompleteWait();
  engine::Task LevelFailWait();
  engine::Task LoadingForNext();
  engine::Task loadingforretry();
  engine::Task loadingforHome();
  engine::Task countUp(engine::Ref<engine::Text> label, int amount);

  void ChechShootToggle();
  void setUpMap();
  void placePlayer(int startIndex);
  void showInterstitialIf(std::string_view remoteFlag);
  void beginLeaving();
  void setCounter(const engine::Ref<engine::Text>& label, int value, int target);
  void setAllLevelLabels();
  int levelTableSize() const;

  // A level ends once, won or lost; the first of the two stands.
  enum class Outcome { Open, Completed, Failed };
  Outcome outcome_ = Outcome::Open;
  bool leaving_ = false;  // a way out has begun; the scene load ends the level
  int mode_ = 0;
  int levelNo = 0;
  int headShotsCount = 0;
  int bodyShotsCount = 0;
  int enemyWaveLength = 3;
  int enemiesSpawned = 0;
  int totalKills = 0;
  int bodyKillScore = 0;
  int HeadKillScore = 0;
  int EarnedCoinsint = 0;
  int getTotal = 0;
  float gameplayTime = 0.0f;
  std::vector<engine::Ref<engine::AudioSource>> thisSources;

  // completion sequence state
  int totalRewardTemp = 0;
  std::array<bool, 3> starsFlag{};
  std::array<int, 3> rewardsTemp{500, 100, 100};
};

}  // namespace game
