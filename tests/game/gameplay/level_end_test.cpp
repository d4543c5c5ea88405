// A level ends once: after a win, a failure or the start of a way out (next, retry, home) neither the
// clock nor the player's health can open the revive offer or fail the level again, and the way out
// reaches its scene. A revive offer with no advert to play closes at "0" as a decline.
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

class LevelEndTest : public GameplayFixture {
 protected:
  /// Plays on for `seconds`; true when the revive offer showed in any frame of it.
  bool reviveShownWithin(float seconds) {
    Ref<GameObject> revive(gm->RevivePanel);
    bool shown = false;
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
      engine.runFrame(kDt);
      shown = shown || (revive && revive->activeSelf());
    }
    return shown;
  }
};

struct LeaveCase {
  const char* name;
  float levelTime;  // 20 s: the clock passes 15 s during the wait
  float hitpoints;  // from the start: 0 fails the level, 12 opens the revive offer
  bool wins;
  const char* command;  // pressed 3 s in (from the pause panel unless the level is over)
  const char* arrivesIn;
};

TEST_F(LevelEndTest, OnceAWayOutHasBegunNothingEndsTheLevelAgainAndTheWayOutArrives) {
  const LeaveCase cases[] = {
      {"restart from pause", 20.0f, 100.0f, false, "restart", "Gameplay"},
      {"home from pause", 20.0f, 100.0f, false, "home", "MainMenu"},
      {"restart from pause over the revive offer", 90.0f, 12.0f, false, "restart", "Gameplay"},
      {"retry after a death", 90.0f, 0.0f, false, "restart", "Gameplay"},
      {"home after a death", 90.0f, 0.0f, false, "home", "MainMenu"},
      {"next after a win", 20.0f, 100.0f, true, "next", "Gameplay"},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    tables.times = std::vector<float>(30, c.levelTime);
    events->events.clear();
    ads->interstitials = 0;
    build();
    playercontroller::instance->hitpoints = c.hitpoints;
    if (c.wins)
      for (int i = 0; i < 3; ++i) gm->CountDead(false);
    runSeconds(3.0f);
    if (c.hitpoints > 0.0f && !c.wins) gm->BtnAction("pause");
    const int fails = recorded("m0_LevelFail");
    const int adverts = ads->interstitials;
    Ref<GameManager> level(gm);
    gm->BtnAction(c.command);
    EXPECT_FALSE(reviveShownWithin(8.0f)) << "an offer under the loading overlay cannot be closed";
    EXPECT_FALSE(level) << "the level was left";
    EXPECT_EQ(engine.scenes().active().name, c.arrivesIn);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(recorded("m0_LevelFail"), fails) << "no second failure while the next scene loads";
    EXPECT_EQ(ads->interstitials, adverts);
    EXPECT_EQ(fails, c.hitpoints > 0.0f ? 0 : 1);
  }
}

TEST_F(LevelEndTest, ASecondPressOfNextOpensOneLevelOnly) {
  build();
  for (int i = 0; i < 3; ++i) gm->CountDead(false);
  runSeconds(3.0f);
  gm->BtnAction("next");
  gm->BtnAction("next");
  runSeconds(7.5f);
  EXPECT_EQ(keys::LevelsUnlocked.get(0), 1);
  EXPECT_EQ(keys::LevelNo.get(), 1);
}

struct EndCase {
  const char* name;
  bool wins;  // else the player dies
};

TEST_F(LevelEndTest, AFinishedLevelIsLeftAloneByTheClockAndTheHealthTrigger) {
  const EndCase cases[] = {{"won", true}, {"lost by a death", false}};
  tables.times = std::vector<float>(30, 20.0f);
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    events->events.clear();
    ads->interstitials = 0;
    keys::TotalCash.set(0);
    build();
    if (c.wins) {
      for (int i = 0; i < 3; ++i) gm->CountDead(false);
      playercontroller::instance->hitpoints = 10.0f;  // hurt, as after a hard fight
    } else {
      playercontroller::instance->hitpoints = 0.0f;
    }
    EXPECT_FALSE(reviveShownWithin(25.0f)) << "the clock ran past 15 s and 0 under the result panel";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(recorded("m0_LevelFail"), c.wins ? 0 : 1);
    EXPECT_EQ(ads->interstitials, c.wins ? 0 : 1);
    EXPECT_EQ(gm->levelFailed(), !c.wins);
    EXPECT_EQ(gm->levelCompleted(), c.wins);
    EXPECT_EQ(keys::TotalCash.get(), c.wins ? 300 : 0);
    EXPECT_EQ(gm->MissionFailPanel->activeSelf(), !c.wins);
  }
}

struct NoAdvertCase {
  const char* name;
  void (*set)(InstantAdProvider&);
};

TEST_F(LevelEndTest, AnOfferWithNoAdvertToPlayClosesAtZeroAsADecline) {
  const NoAdvertCase cases[] = {
      {"the advert did not load (offline)", [](InstantAdProvider& p) { p.failLoads = true; }},
      {"the advert cannot be shown", [](InstantAdProvider& p) { p.presents = false; }},
      {"the advert was skipped", [](InstantAdProvider& p) { p.pays = false; }},
  };
  tables.times = std::vector<float>(30, 20.0f);
  for (const NoAdvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    provider->failLoads = false;
    provider->presents = provider->pays = true;
    c.set(*provider);
    build();
    runSeconds(5.2f);
    ASSERT_TRUE(gm->RevivePanel->activeSelf());
    runSeconds(6.5f);
    EXPECT_EQ(countdownText->text(), "0");
    EXPECT_TRUE(gm->RevivePanel->activeSelf()) << "\"0\" shows for its second";
    runSeconds(1.0f);
    EXPECT_FALSE(gm->RevivePanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->GotBoostOnce);
    EXPECT_LT(timer->GameTime, 15.0f) << "no time was added";
    runSeconds(16.0f);
    EXPECT_TRUE(gm->levelFailed()) << "the clock runs out as after NO THANKS";
  }
}

}  // namespace
}  // namespace gameplay_test
