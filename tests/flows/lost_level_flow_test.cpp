// A whole level lost by health, headless, through the real input and UI paths only: the bot lets go
// of the controls from the start and only answers the panels, so the zombies of the terrorist base
// wear the player down. The revive offer opens at 15 hit points or less; declined, the next strike
// fails the level; watched, the advert revives the player with a minute more on the clock and the
// level goes on until the player falls again. Either way the fail panel shows, the level pays
// nothing, and its RETRY reloads the level, fresh.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "flows/app_flow.h"
#include "game/bot/level_bot.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer_controller.h"
#include "game/player/playercontroller.h"

namespace {

using engine::GameObject;

bool shown(const char* name) {
  GameObject* o = GameObject::find(name);
  return o && o->activeInHierarchy();
}

/// What the two levels of the run came to: the lost one and the one RETRY loaded.
struct LostLevelTrace {
  int levelsLoaded = 0;
  int offersOpened = 0;
  std::optional<float> healthAtOffer, clockAtOffer;
  std::optional<uint64_t> frameLow, frameOffered;  // health first at 15 or less; the offer opened
  float mostHealthAfterOffer = 0.0f, mostClockAfterOffer = 0.0f;
  std::optional<float> healthAtFail;
  bool failedFirstLevel = false;
  int firstLevelCoins = -1;
  int cashAtStart = -1, cashAtEnd = -1;
  // the level RETRY loaded, at its first frame
  std::optional<float> retriedHealth;
  bool retriedOpen = false, retriedPanelsHidden = false;
};

class LostLevelWatch : public engine::EngineSystem {
 public:
  LostLevelTrace trace;

  void sceneActivated() override {
    ++trace.levelsLoaded;
    firstFrame_ = true;
  }

  void lateFrame(float) override {
    game::GameManager* level = game::GameManager::instance.get();
    const auto& player = game::playercontroller::instance;
    if (!level || !player) return;
    const float health = player->hitpoints;
    trace.cashAtEnd = game::keys::TotalCash.get();
    if (trace.cashAtStart < 0) trace.cashAtStart = trace.cashAtEnd;
    if (trace.levelsLoaded == 1) watchLostLevel(*level, health);
    else if (firstFrame_) watchRetriedLevel(*level, health);
    firstFrame_ = false;
  }

 private:
  void watchLostLevel(const game::GameManager& level, float health) {
    const float clock = level.LevelFailTimer ? level.LevelFailTimer->GameTime : 0.0f;
    const bool offer = shown("RevivePanel");
    const uint64_t frame = engine::Engine::current().clock().frameCount;
    if (health <= 15.0f && !trace.frameLow) trace.frameLow = frame;
    if (offer && !offerShown_) {
      ++trace.offersOpened;
      if (!trace.healthAtOffer) trace.healthAtOffer = health, trace.clockAtOffer = clock, trace.frameOffered = frame;
    }
    offerShown_ = offer;
    if (trace.healthAtOffer && !offer) {
      trace.mostHealthAfterOffer = std::max(trace.mostHealthAfterOffer, health);
      trace.mostClockAfterOffer = std::max(trace.mostClockAfterOffer, clock);
    }
    if (shown("MissionFailPanel") && !trace.healthAtFail) {
      trace.healthAtFail = health;
      trace.failedFirstLevel = level.levelFailed();
    }
    trace.firstLevelCoins = level.levelCoins();
  }

  void watchRetriedLevel(const game::GameManager& level, float health) {
    trace.retriedHealth = health;
    trace.retriedOpen = !level.levelSettled();
    trace.retriedPanelsHidden = !shown("MissionFailPanel") && !shown("RevivePanel");
  }

  bool firstFrame_ = false, offerShown_ = false;
};

struct LossCase {
  const char* title;
  bool watch;  // the revive offer's advert watched to its end, or declined
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.title; }

class LostLevelFlow : public AppFlow, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostLevelFlow, HealthRunsOutThroughTheReviveOfferToTheFailPanelAndRetryReloads) {
  const LossCase& c = GetParam();
  launch("Gameplay");
  app->engine().prefs().setInt("ModeSelected", 1);  // the zombies come for a player who stands still
  auto& bot = app->engine().addSystem<game::LevelBot>(app->engine(), 1);
  bot.stopAfterKills = 0;  // hands off the controls from the start; the panels are still answered
  bot.watchOffers = c.watch;
  auto& watch = app->engine().addSystem<LostLevelWatch>();
  EXPECT_EQ(drive(R"(
wait-active TimerObject 3s
expect-text healthtext 100
wait-active RevivePanel 120s
wait-active MissionFailPanel 120s
wait-inactive MissionFailPanel 30s
wait 0.5s
quit
)"),
            game::kExitOk)
      << app->error();

  const LostLevelTrace& t = watch.trace;
  ASSERT_TRUE(t.healthAtOffer) << "the revive offer opened";
  EXPECT_LE(*t.healthAtOffer, 15.0f);
  EXPECT_LE(*t.frameOffered - *t.frameLow, 1u) << "as health reached 15";
  EXPECT_EQ(t.offersOpened, 1) << "once a level";
  if (c.watch) {
    EXPECT_GE(t.mostHealthAfterOffer, 100.0f) << "the advert revived the player";
    EXPECT_GE(t.mostClockAfterOffer, *t.clockAtOffer + 59.0f) << "with a minute more on the clock";
  } else {
    EXPECT_LT(t.mostHealthAfterOffer, 50.0f) << "declined: no revive, only the slow mending between strikes";
  }
  ASSERT_TRUE(t.healthAtFail) << "the fail panel showed";
  EXPECT_LE(*t.healthAtFail, 0.0f) << "lost by health, not by the clock";
  EXPECT_TRUE(t.failedFirstLevel);
  EXPECT_EQ(t.firstLevelCoins, 0) << "a lost level pays nothing";
  EXPECT_EQ(t.cashAtEnd, t.cashAtStart) << "TotalCash unchanged";

  EXPECT_EQ(t.levelsLoaded, 2) << "RETRY reloaded the level";
  EXPECT_EQ(t.retriedHealth, 100.0f);
  EXPECT_TRUE(t.retriedOpen);
  EXPECT_TRUE(t.retriedPanelsHidden);
  const game::BotReport report = bot.report();
  EXPECT_EQ(report.levelsLost, 1);
  EXPECT_EQ(report.levelsWon, 0);
  EXPECT_EQ(report.kills, 0);
}

INSTANTIATE_TEST_SUITE_P(ReviveOffer, LostLevelFlow,
                         ::testing::Values(LossCase{"Declined", false}, LossCase{"Watched", true}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return info.param.title; });

}  // namespace
