// The train missions played through the game application and the driver, headless: from the main
// menu through the secondary screens into the first mission, its briefing, its junction and its
// station, and home again; the blocked track failing a mission and RETRY starting it over; NEXT and
// the last level's way home; a damaged "Level_No"; and the pause button locked under a junction's
// prompt.
#include <filesystem>
#include <fstream>
#include <utility>

#include "flows/app_flow.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/train/controll_checker.h"

namespace {

class TrainMissionFlow : public AppFlow {
 protected:
  void TearDown() override {
    engine::Time::setTimeScale(1.0f);
    game::ControllChecker::train_Trigger = true;
  }
  /// The mission of `level` (0 is the first), with the levels up to `open` open; `lines`, when
  /// given, replaces the shipped train levels.
  void openMission(int level, int open, const char* lines = nullptr) {
    game::AppOptions o;
    o.headless = true;
    o.scene = "TrainMission";
    o.userDir = dir.path();
    if (lines) o.dataDir = dataWith(lines);
    app = std::make_unique<game::GameApp>(o);
    engine::PreferenceStore& prefs = app->engine().prefs();
    game::keys::Level_No.set(level, prefs);
    game::keys::Levels.set(open, prefs);
  }
  engine::PreferenceStore& prefs() { return app->engine().prefs(); }

  /// A copy of the game's data with `lines` as the train levels.
  std::string dataWith(const char* lines) {
    const std::string data = dir.path() + "/data";
    std::filesystem::copy(BREACHLINE_DATA_DIR, data, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(data + "/train_levels.json") << lines;
    return data;
  }
};

/// Two short lines of one junction each, the left track open, no raiders.
constexpr const char* kTwoLines = R"({"levels": [
  {"name": "FIRST LINE", "length": 200, "speed": 14, "coins": 10, "junctions": [{"at": 80, "open": "left"}]},
  {"name": "SECOND LINE", "length": 200, "speed": 14, "coins": 20, "junctions": [{"at": 80, "open": "left"}]}]})";

// The briefing types while the train stands, then play freezes until OK; the first junction's
// prompt freezes it again until a track is chosen.
constexpr const char* kToTheFirstJunction = R"(
wait-active ObjectivePanel 5rs
wait-active OkBtn 10rs
tap OkBtn
wait-active JunctionPrompt0 60rs
)";

TEST_F(TrainMissionFlow, FromTheMainMenuThroughTheFirstMissionAndBack) {
  launch("MainMenu");
  game::keys::sysString.set(game::encodeSysString(game::localNow()), prefs());  // the day's reward taken
  game::keys::Coins.set(40, prefs());
  EXPECT_EQ(drive(std::string(R"(
tap TrainMissionsBtn
wait-active SecondaryCanvas 10rs
tap PlayButton
wait-active GunsSelection 10rs
tap SelectButton
wait-active ModeSelection 5rs
tap Mode4
expect-pref Mode_no 4
wait-active LevelSelection 5rs
tap Level1
wait-active TrainHud 30rs
expect-text ObjectiveText "FIRST RUN"
)") + kToTheFirstJunction + R"(
expect-pref Levels 0
tap LeftArrow
wait-active LeftTrackSelected 1rs
wait-active CompletePanel 60rs
expect-text CompletePanelLine "+100 COINS"
expect-pref Coins 140
expect-pref Levels 1
tap CompleteHomeBtn
wait-active SecondaryCanvas 10rs
tap MainFlowButton
wait-active MainMenuPanel 20rs
quit
)"),
            game::kExitOk)
      << app->error();
}

TEST_F(TrainMissionFlow, TheBlockedTrackFailsTheMissionAndRetryStartsItOver) {
  openMission(0, 0);
  EXPECT_EQ(drive(std::string(kToTheFirstJunction) + R"(
tap RightArrow
wait-active FailedPanel 60rs
expect-text FailedPanelLine "WRONG TRACK: THE LINE WAS BLOCKED"
expect-pref Levels 0
expect-pref Coins 0
tap FailedRetryBtn
wait-active ObjectivePanel 10rs
expect-text ObjectiveText "FIRST RUN"
quit
)"),
            game::kExitOk)
      << app->error();
}

TEST_F(TrainMissionFlow, NextOpensTheFollowingLevelAndAfterTheLastGoesHome) {
  const struct {
    int level;
    const char* after;  // what shows once NEXT has loaded
    int levelNo;
  } cases[] = {{0, "wait-active TrainHud 20rs\nexpect-text ObjectiveText \"SECOND LINE\"", 1},
               {1, "wait-active SecondaryCanvas 20rs", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    openMission(c.level, 1, kTwoLines);
    EXPECT_EQ(drive(std::string(kToTheFirstJunction) + "tap LeftArrow\nwait-active CompletePanel 60rs\n" +
                    "tap CompleteNextBtn\n" + c.after + "\nquit\n"),
              game::kExitOk)
        << app->error();
    EXPECT_EQ(game::keys::Level_No.get(prefs()), c.levelNo);
  }
}

TEST_F(TrainMissionFlow, ADamagedLevelNoPlaysTheNearestLevel) {
  for (const auto& [stored, name] : {std::pair{99, "SECOND LINE"}, std::pair{-3, "FIRST LINE"}}) {
    SCOPED_TRACE(stored);
    openMission(stored, 1, kTwoLines);
    EXPECT_EQ(drive(std::string("wait-active ObjectivePanel 5rs\nexpect-text ObjectiveText \"") + name + "\"\nquit\n"),
              game::kExitOk)
        << app->error();
  }
}

TEST_F(TrainMissionFlow, PauseHoldsTheTrainAndTheJunctionPromptLocksPause) {
  openMission(0, 0);
  EXPECT_EQ(drive(R"(
wait-active OkBtn 10rs
tap OkBtn
wait 1s
tap PauseBtn
wait-active PausePanel 1rs
wait 2rs
tap PauseResumeBtn
wait-inactive PausePanel 1rs
wait-active JunctionPrompt0 60rs
tap PauseBtn
wait 1rs
wait-inactive PausePanel 1rs
tap LeftArrow
wait 0.5s
tap PauseBtn
wait-active PausePanel 1rs
tap PauseHomeBtn
wait-active SecondaryCanvas 20rs
quit
)"),
            game::kExitOk)
      << app->error();
}

}  // namespace
