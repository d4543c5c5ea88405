// Kill counting, the completion tally, the coins it pays and the ways out of a finished level.
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

// The tests build a level, report kills through CountDead and run enough scaled time for the
// completion tally to play out, then read the panel labels and the saved keys. Most use the
// fixture's default tables, where a level needs three kills and two head shots. The same saved
// keys choose the level before build() and hold the result afterwards. Leaving through a button is
// checked by the scene that becomes active.
class CompletionTest : public GameplayFixture {};

// The 700 fits 100 for each of the three kills plus 200 for each of the two head shots: 300 + 400.
// The panel total of 5 is 3 + 2.
TEST_F(CompletionTest, ThreeKillsTwoHeadShotsPaySevenHundredAndTheDoubleRewardShowsFourteenHundred) {
  build();
  gm->CountDead(true);
  gm->CountDead(true);
  EXPECT_EQ(gm->HeadShotsCountText->text(), "02/02");
  EXPECT_EQ(gm->HeadShotsCountText->color(), Vec4(0, 1, 0, 1));
  gm->CountDead(false);
  EXPECT_EQ(gm->BodyCountsText->text(), "03/03");
  EXPECT_TRUE(gm->levelCompleted());
  EXPECT_EQ(gm->Total->text(), "5") << "a head-shot kill counts twice in the panel total";
  EXPECT_EQ(gm->EarnedCoins->text(), "700");

  runSeconds(2.6f);
  EXPECT_EQ(keys::TotalCash.get(), 700);
  EXPECT_TRUE(gm->unlockguns->activeSelf()) << "gun 1 is offered after the first level";
  runSeconds(8.0f);
  // The star rewards also add up to 700 (500 + 100 + 100), but they are a separate sum. If they
  // were paid as well, the balance would read 1400 here.
  EXPECT_EQ(gm->RewardTexts[0]->text(), "500");
  EXPECT_EQ(gm->RewardTexts[1]->text(), "100");
  EXPECT_EQ(gm->RewardTexts[2]->text(), "100");
  EXPECT_EQ(gm->TotalReward->text(), "700");
  EXPECT_EQ(keys::TotalCash.get(), 700) << "star rewards are shown, never paid";

  gm->doublerewardCoins();
  EXPECT_EQ(gm->EarnedCoins->text(), "1400");
  // Doubling adds the level's 700 a second time, and the button is then disabled so it can't be
  // repeated.
  EXPECT_EQ(keys::TotalCash.get(), 1400);
  EXPECT_FALSE(gm->_2xBtn->interactable());
}

TEST_F(CompletionTest, KillsAfterTheTargetDoNotPayTheLevelAgain) {
  build();
  // The target is three. The fourth and fifth kills are counted but the pay stays at 3 * 100.
  for (int i = 0; i < 5; ++i) gm->CountDead(false);
  runSeconds(12.0f);
  EXPECT_EQ(keys::TotalCash.get(), 300);
  EXPECT_EQ(gm->kills(), 5);
}

TEST_F(CompletionTest, ASlowFinishLosesTheTimeStarInRed) {
  // The tables are copied into the level when it is built, so this must come before build().
  tables.times = std::vector<float>(30, 20.0f);
  build();
  // Raises the clock from 20 to 80 s so that the 22 s run below passes the 20 s star limit without
  // running out of time.
  timer->GameTime += 60.0f;  // as after a revive
  runSeconds(22.0f);
  gm->CountDead(false);
  gm->CountDead(false);
  gm->CountDead(false);  // no head shots: star 2 is lost too
  runSeconds(12.0f);
  EXPECT_EQ(gm->RewardTexts[2]->text(), "X");
  EXPECT_EQ(gm->RewardTexts[2]->color(), Vec4(1, 0, 0, 1));
  EXPECT_EQ(gm->RewardTexts[1]->text(), "X");
  EXPECT_EQ(gm->TotalReward->text(), "500");
}

struct NextCase {
  int level;
  int unlocked;
  int wantLevel;
  int wantUnlocked;
  const char* wantScene;
};

TEST_F(CompletionTest, NextWrapsAfterTheLastLevelAndOpensALevelOnlyFromTheHighestOpenOne) {
  const NextCase cases[] = {
      {3, 3, 4, 4, "Gameplay"},    // the highest open level: the next opens
      {3, 7, 4, 7, "Gameplay"},    // replaying a lower level opens nothing
      {29, 29, 0, 30, "MainMenu"}, // the last level of the mode: back to the menu, level 0 stored
  };
  for (const auto& c : cases) {
    // The level reads its selection from the saved keys, so both are set again before each build;
    // the pass before has changed them.
    keys::LevelNo.set(c.level);
    keys::LevelsUnlocked.set(0, c.unlocked);
    build();
    for (int i = 0; i < 3; ++i) gm->CountDead(false);
    // Lets the whole completion tally finish before Next is pressed.
    runSeconds(12.0f);
    gm->BtnAction("next");
    engine.setTimeScale(0.0f);  // the Next wait is in real time
    runSeconds(7.1f);
    EXPECT_EQ(keys::LevelNo.get(), c.wantLevel) << "level " << c.level;
    EXPECT_EQ(keys::LevelsUnlocked.get(0), c.wantUnlocked) << "level " << c.level;
    EXPECT_EQ(engine.scenes().active().name, c.wantScene) << "level " << c.level;
    EXPECT_TRUE(events->has("client", "score_next_btn_click"));
  }
}

TEST_F(CompletionTest, HomeNextAndHomeClearPanelAlwaysOpenOneMoreLevel) {
  for (const char* command : {"homenext", "homeClearPanel"}) {
    keys::ModeSelected.set(1);
    keys::LevelNo.set(2);
    keys::LevelsUnlocked.set(1, 9);
    // No enemy is killed and level 2 is far below the open level 9, yet each command must raise
    // the count to 10. The next command would open nothing in that position.
    build();
    gm->BtnAction(command);
    EXPECT_EQ(keys::LevelsUnlocked.get(1), 10) << command;
    EXPECT_EQ(keys::LevelsUnlocked.get(0), 0) << command << ": other modes untouched";
    runSeconds(0.1f);
    EXPECT_EQ(engine.scenes().active().name, "MainMenu") << command;
  }
  EXPECT_EQ(keys::FromGamePlayHome.get(), 1);
}

TEST_F(CompletionTest, GunOfferClaimAndVideoUnlock) {
  build();
  gm->ClaimGun();
  EXPECT_EQ(keys::GunUnlocked.get(1), 1);
  EXPECT_EQ(keys::SelectedGun.get(), 1);
  EXPECT_TRUE(gm->MissionCompPanel->activeSelf());
  gm->UnlockGunWithvideo();
  EXPECT_EQ(keys::GunUnlocked.get(2), 1) << "the video always unlocks gun 2";
  EXPECT_EQ(keys::SelectedGun.get(), 2);
}

TEST_F(CompletionTest, CompletionLogsLevelUpAndTheFirstSixLevelEventsOnly) {
  for (int level : {0, 5, 6}) {
    // The recorder outlives the level, so events of the level before must be cleared or the checks
    // below would find them.
    events->events.clear();
    keys::LevelNo.set(level);
    build();
    for (int i = 0; i < 3; ++i) gm->CountDead(false);
    runSeconds(12.0f);
    EXPECT_TRUE(events->has("client", kLevelUpEvent)) << level;
    // Event names count from 1: level 0 logs "Level_1_Completed" and level 5 "Level_6_Completed",
    // while level 6 must log no "Level_7_Completed".
    EXPECT_EQ(events->has("client", "Level_" + std::to_string(level + 1) + "_Completed"), level <= 5) << level;
    engine.scenes().load("Gameplay");
    engine.runFrame(kDt);
  }
}

}  // namespace
}  // namespace gameplay_test
