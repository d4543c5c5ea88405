// Whole-game flows of a gameplay level, driven headless through the scripted driver as a player
// would play them: the clock runs into the revive offer, which is closed, the level fails (with its
// advert) and a retry loads it afresh; and a level won by killing the stand-in enemies pays its coins
// and goes on to the next one. Labels and panels are checked as shown, prefs and analytics as stored.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "flows/app_flow.h"
#include "game/core/game_app.h"

namespace {

class GameplayFlow : public AppFlow {
 protected:
  void SetUp() override {
    // Adverts that always fill, so the level's failure advert comes up on every run.
    std::ofstream(dir.path() + "/ads.json") << R"({"failureRate": 0})";
  }

  std::string outbox() const {
    std::ifstream in(dir.path() + "/analytics-outbox.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(GameplayFlow, TheClockRunsIntoTheReviveOfferThenFailsAndARetryReloadsTheLevel) {
  launch("Gameplay");
  app->engine().addSystem<Unhurt>();  // the soldiers shoot a player who stands still
  EXPECT_EQ(drive(R"(
expect-text modeTxt SHIPYARD
expect-text lvlTxt 1
expect-text BodyCountsText 00/03
expect-text HeadShotsCountText 00/01
expect-text TimerText 01:29
wait-active RevivePanel 80s
expect-text TimerText 00:14
expect-text RevivePanel/Countdown 6
wait 2.5rs
expect-text RevivePanel/Countdown 4
tap ReviveCloseBtn
wait-inactive RevivePanel 1s
wait-active MissionFailPanel 20s
expect-text TimerText 00:00
expect-text FailLevelNoShow 1
# the failed level shows its advert over the panel: the retry waits until it is gone
wait-active HouseAd 1rs
wait-inactive HouseAd 10rs
tap FailRetryBtn
wait-active loadingForNext 1s
wait 6s
expect-text TimerText 00:00
wait-inactive MissionFailPanel 3s
expect-text TimerText 01:29
expect-text BodyCountsText 00/03
wait-active RevivePanel 80s
expect-pref TotalCash 0
expect-pref LevelNo 0
expect-pref LevelsUnlocked0 0
expect-pref AutoShoot 1
quit
)"),
            game::kExitOk)
      << app->error();
  const std::string stored = outbox();
  EXPECT_NE(stored.find("m0_LevelFail"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Level_Failed"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Level_No "), std::string::npos) << "the parameter name ends in a space";
}

TEST_F(GameplayFlow, KillingTheEnemiesWinsTheLevelPaysItsCoinsAndNextLoadsLevelTwo) {
  launch("Gameplay");
  app->engine().addSystem<Marksman>(2);
  EXPECT_EQ(drive(R"(
wait-active TimerObject 2s
expect-text lvlTxt 1
wait-active unlockguns 20s
expect-text BodyCountsText 03/03
expect-text HeadShotsCountText 02/01
expect-text Gun1/GunName "ASSAULT RIFLE"
expect-pref TotalCash 700
tap ClaimGunBtn
wait-active MissionCompPanel 1s
expect-pref GunUnlocked1 1
expect-pref SelectedGun 1
expect-text Kills 3
expect-text HeadShotShow 2
expect-text Total 5
expect-text EarnedCoins 700
wait 8s
expect-text LevelNoShow 1
expect-text RewardTexts0 500
expect-text RewardTexts1 100
expect-text RewardTexts2 100
expect-text TotalReward 700
expect-pref TotalCash 700
tap NextBtn
wait-active loadingForNext 1s
wait-inactive MissionCompPanel 10rs
expect-text lvlTxt 2
expect-text BodyCountsText 00/04
expect-pref LevelNo 1
expect-pref LevelsUnlocked0 1
expect-pref TotalCash 700
quit
)"),
            game::kExitOk)
      << app->error();
  const std::string stored = outbox();
  EXPECT_NE(stored.find("Level_1_Completed"), std::string::npos) << stored;
  EXPECT_NE(stored.find("score_next_btn_click"), std::string::npos) << stored;
}

}  // namespace
