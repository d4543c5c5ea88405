// The autoplay bot on its own, headless, as `breachline --autoplay` runs it: from a plain start it
// taps PLAY, wins level 1 of each map through the input layer, claims the offered gun and goes on,
// and writes its report; and on the way it moves between covers that hide it from the enemies.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "flows/app_flow.h"
#include "flows/temp_dir.h"
#include "game/bot/cover_finder.h"
#include "game/bot/enemy_sight.h"
#include "game/bot/level_bot.h"
#include "game/core/game_app.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"

namespace {

using engine::GameObject;
using engine::Vec3;

TEST(Autoplay, FromAPlainStartTheBotWinsLevelOneOfEveryMapAndReportsIt) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    SCOPED_TRACE(game::kModeTitles[mode]);
    TempDir dir;
    game::AppOptions o;
    o.headless = true;
    o.frames = 4000;  // 80 s of play
    o.userDir = dir.path();
    o.autoplay = true;
    o.autoplayReport = dir.path() + "/bot.json";
    game::GameApp app(o);
    game::keys::ModeSelected.set(mode, app.engine().prefs());
    if (mode > 0) game::keys::LevelsUnlocked.set(mode - 1, 29, app.engine().prefs());  // the map is open
    ASSERT_EQ(app.run(), game::kExitOk) << app.error();
    EXPECT_EQ(game::keys::ModeSelected.get(app.engine().prefs()), mode) << "the bot played the map chosen";

    std::ifstream in(o.autoplayReport);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_GE(report["levelsWon"].get<int>(), 1);
    EXPECT_EQ(report["levelsLost"].get<int>(), 0);
    EXPECT_GE(report["kills"].get<int>(), 3);
    EXPECT_TRUE(report["coversTaken"].is_number_integer());
    EXPECT_GE(game::keys::LevelNo.get(app.engine().prefs()), 1) << "the bot went on to the next level";
    EXPECT_EQ(game::keys::GunUnlocked.get(1, app.engine().prefs()), 1) << "and claimed the offered gun";
  }
}

/// Counts the covers the bot reaches, and at how many the nearest living enemy cannot see it.
class CoverWatch : public engine::EngineSystem {
 public:
  explicit CoverWatch(const game::LevelBot& bot) : bot_(bot) {}
  int reached = 0, hidden = 0;

  void lateFrame(float) override {
    const int covers = bot_.report().coversTaken;
    if (covers == counted_) return;
    counted_ = covers;
    GameObject* player = GameObject::findWithTag("Player");
    GameObject* eye = GameObject::findWithTag("MainCamera");
    const std::optional<Vec3> enemy = player ? game::nearestLivingEnemy(player->transform().position()) : std::nullopt;
    if (!enemy || !eye) return;
    ++reached;
    const Vec3 feet = player->transform().position();
    hidden += game::hiddenFrom(*enemy + Vec3(0.0f, 1.6f, 0.0f), feet, eye->transform().position().y - feet.y);
  }

 private:
  const game::LevelBot& bot_;
  int counted_ = 0;
};

class AutoplayFlow : public AppFlow {};

// Eighty seconds of play on each map, level after level: the bot reaches cover now and then, and
// most spots it reaches hide it from the nearest enemy as it gets there (enemies move meanwhile,
// and a new wave can come in on its side), while it still wins its levels.
TEST_F(AutoplayFlow, TheBotMovesBetweenCoversHiddenFromTheEnemiesAndStillWins) {
  int reached = 0, hidden = 0;
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    SCOPED_TRACE(game::kModeTitles[mode]);
    launch("Gameplay");
    app->engine().prefs().setInt("ModeSelected", mode);
    auto& bot = app->engine().addSystem<game::LevelBot>(app->engine(), 1);
    auto& watch = app->engine().addSystem<CoverWatch>(bot);
    EXPECT_EQ(drive("wait 80s\nquit\n"), game::kExitOk) << app->error();
    EXPECT_GE(bot.report().levelsWon, 1);
    reached += watch.reached;
    hidden += watch.hidden;
  }
  EXPECT_GE(reached, 3);
  EXPECT_GT(hidden * 2, reached);
}

}  // namespace
