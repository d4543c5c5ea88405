// The train mission's level controller and the crew's health. TrainMission lets the train leave
// once the briefing is confirmed and ends the level: the
// station trigger brakes the train and the level is won once it stands (CoinsWin pays, the complete
// panel shows the coins); a blockade on the wrong track or a crew shot down fails it (the failed
// panel says why). It also runs the pause, retry, next and home buttons. TrainCrew, on the rider,
// takes the raiders' "Damage" and fails the mission when its hit points run out.
// Before the first frame it bakes the navigation over the placed level.
// Depends on engine core/ui/nav, the train mover, CoinsWin, GamePlaySound and the scene flow.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/audio/game_play_sound.h"
#include "game/train/train_mover.h"

namespace game {

inline constexpr const char* kTrainSceneName = "TrainMission";

class TrainMission : public engine::Component {
 public:
  enum class Outcome { Running, Arriving, Won, Failed };

  // Set by the scene builder.
  engine::Ref<TrainMover> train;
  engine::Ref<GamePlaySound> sounds;
  engine::Ref<engine::GameObject> CompletePanel, FailedPanel, PausePanel, Hud;
  engine::Ref<engine::Text> CoinsWonText, FailReasonText;
  engine::Ref<engine::UiImage> ProgressBar;  // filled by the share of the line run
  float lineLength = 0.0f;                   // metres from the start to the station's buffer
  int levelCount = 1;  // levels the scene holds; Next after the last one goes home

  static inline engine::Ref<TrainMission> instance;
  static constexpr const char* kBlockedReason = "WRONG TRACK: THE LINE WAS BLOCKED";
  static constexpr const char* kCrewReason = "THE RAIDERS STOPPED THE TRAIN";

  void onEnable() override { instance = this; }
  void start() override;
  void update() override;

  /// The briefing confirmed: the train leaves the start (later calls do nothing).
  void Depart() {
    if (train && outcome_ == Outcome::Running) train->Depart();
  }
  /// The station trigger: brake; won once the train stands.
  void ArriveAtStation();
  /// A blockade on the track the train took.
  void Blocked() { fail(kBlockedReason); }
  /// The crew's hit points ran out.
  void CrewDown() { fail(kCrewReason); }

  void Pause();
  void Resume();
  void Retry();
  void Next();
  void Home();

  Outcome outcome() const { return outcome_; }

 private:
  void win();
  void fail(const std::string& reason);
  void endPlay();

  Outcome outcome_ = Outcome::Running;
};

class TrainCrew : public engine::Component {
 public:
  float hitPoints = 100.0f;
  engine::Ref<engine::UiImage> HealthBar;  // filled by the share of hit points left

  void Damage(float amount);
  const engine::MessageTable* messageTable() const override;

 private:
  float full_ = 0.0f;
};

}  // namespace game
