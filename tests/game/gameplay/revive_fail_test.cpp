// The revive offer, its real-time countdown and advert, and failure that happens once.
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

// Each test sets its level times before build(), runs frames for a number of seconds, then reads
// the panel, the time scale and the recorded adverts and events. The clock and low health share
// one offer per level, and both ways of closing it put the time scale back to 1.
class ReviveFailTest : public GameplayFixture {};

TEST_F(ReviveFailTest, TheClockOpensTheOfferOnceAndTheCountdownRunsInRealSeconds) {
  tables.times = std::vector<float>(30, 20.0f);
  build();
  // A 20 s level reaches the 15 s threshold after 5 s, so 5.2 s lands just past it with the first
  // number still showing.
  runSeconds(5.2f);
  ASSERT_TRUE(gm->RevivePanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
  EXPECT_EQ(countdownText->text(), "6");
  // At a scale of 0.0001 these 3 s move the game clock by 0.0003 s, so a countdown in game time
  // would still read 6.
  runSeconds(3.0f);
  EXPECT_EQ(countdownText->text(), "3") << "real seconds, whatever the crawl";
  provider->pays = false;  // the loaded advert was made when the panel opened; it pays
  runSeconds(4.0f);
  EXPECT_EQ(provider->shows, 1) << "the advert shows a second after \"0\"";
  EXPECT_FALSE(gm->RevivePanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_GT(timer->GameTime, 60.0f) << "the revive adds 60 s";

  // Health of 10 is below the 12 that opens the offer in the next test, so only the once-per-level
  // rule keeps it shut here.
  playercontroller::instance->hitpoints = 10.0f;
  runSeconds(0.5f);
  EXPECT_FALSE(gm->RevivePanel->activeSelf()) << "once per level";
}

TEST_F(ReviveFailTest, LowHealthOpensTheOfferAndClosingItKeepsItShut) {
  build();
  playercontroller::instance->hitpoints = 12.0f;
  engine.runFrame(kDt);
  ASSERT_TRUE(gm->RevivePanel->activeSelf());
  gm->CloseRevivePanel();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  timer->GameTime = 10.0f;  // the clock's threshold comes second
  runSeconds(0.5f);
  EXPECT_FALSE(gm->RevivePanel->activeSelf());
}

TEST_F(ReviveFailTest, AFailAfterTheTimeOutIsNotRepeatedByALaterDeath) {
  tables.times = std::vector<float>(30, 1.0f);
  keys::ModeSelected.set(2);
  keys::LevelNo.set(4);
  build();
  gm->CloseRevivePanel();  // a one-second level opens the offer at once; decline it
  runSeconds(1.2f);
  ASSERT_TRUE(gm->levelFailed());
  EXPECT_TRUE(gm->MissionFailPanel->activeSelf());
  EXPECT_EQ(ads->interstitials, 1) << "the failure interstitial has no flag";
  runSeconds(0.6f);
  playercontroller::instance->hitpoints = 0.0f;
  runSeconds(1.0f);
  EXPECT_EQ(ads->interstitials, 1);
  // The two events number the same level differently: stored level 4 is sent as 5 in Level_Failed
  // and as 4 in m2_LevelFail.
  int fails = 0;
  for (auto& e : events->events) {
    if (e.name == "Level_Failed") {
      ++fails;
      ASSERT_EQ(e.params.size(), 1u);
      // The key ends in a space, and the comparison is exact.
      EXPECT_EQ(e.params[0].first, "Level_No ");
      EXPECT_EQ(std::get<int>(e.params[0].second), 5) << "1-based level number";
    }
    if (e.name == "m2_LevelFail") {
      EXPECT_EQ(std::get<int>(e.params[0].second), 4) << "0-based index";
    }
  }
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(events->has("engine", "m2_LevelFail"));
}

TEST_F(ReviveFailTest, RetryReloadsTheLevelAfterSevenSeconds) {
  tables.times = std::vector<float>(30, 1.0f);
  build();
  runSeconds(1.2f);
  // The Ref turns false once the object is destroyed, so it can be tested after the reload. The
  // load is bracketed: still there at 6.5 s, gone by 7.5 s.
  Ref<GameManager> before(gm);
  gm->BtnAction("restart");
  EXPECT_TRUE(gm->loadingForNext->activeSelf());
  runSeconds(6.5f);
  EXPECT_TRUE(before);
  runSeconds(1.0f);
  EXPECT_FALSE(before) << "the scene reloaded";
}

}  // namespace
}  // namespace gameplay_test
