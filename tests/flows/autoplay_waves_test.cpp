// A whole level as the autoplay bot plays it, watched frame by frame: the enemies come in waves of
// three (four in levels of more than seven), each wave two seconds after the last enemy of the one
// before fell, the level completes on the last kill and its coins reach "TotalCash".
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "flows/app_flow.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"

namespace {

/// Notes, in game time, when each wave arrived and when the wave before it was wiped out, and the
/// coin balance before and after the level paid.
class WaveWatch : public engine::EngineSystem {
 public:
  struct Wave {
    int size;
    float arrivedAt;
    float previousClearedAt;  // negative for the first wave
  };
  std::vector<Wave> waves;
  bool completed = false;
  int levelCoins = 0, cashAtStart = -1, cashAfter = -1;

  void lateFrame(float) override {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || completed_ > 0) return finish(gm);
    const float now = engine::Time::time();
    if (cashAtStart < 0) cashAtStart = game::keys::TotalCash.get();
    if (gm->kills() > kills_ && gm->kills() == gm->spawned()) clearedAt_ = now;
    kills_ = gm->kills();
    if (gm->spawned() > spawned_) waves.push_back({gm->spawned() - spawned_, now, waves.empty() ? -1.0f : clearedAt_});
    spawned_ = gm->spawned();
    if (gm->levelCompleted()) {
      completed = true;
      levelCoins = gm->levelCoins();
      completed_ = 1;
    }
  }

 private:
  // Watches on after the win until the level has paid (it pays 2.5 s into the result).
  void finish(game::GameManager* gm) {
    if (completed_ == 0 || cashAfter >= 0) return;
    if (++completed_ > kPayFrames || !gm) cashAfter = game::keys::TotalCash.get();
  }
  static constexpr int kPayFrames = 150;  // 3 s of 0.02 s frames
  int kills_ = 0, spawned_ = 0, completed_ = 0;
  float clearedAt_ = -1.0f;
};

struct LevelCase {
  const char* what;
  int level;  // index into the level table
  std::vector<int> waveSizes;
};

TEST(AutoplayWaves, WavesArriveTwoSecondsAfterTheLastDeathAndTheWinPays) {
  const LevelCase cases[] = {
      {"level 1: three enemies, one wave", 0, {3}},
      {"level 9: eight enemies, waves of four", 8, {4, 4}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    game::AppOptions o;
    o.headless = true;
    o.frames = 6000;
    o.userDir = dir.path();
    o.autoplay = true;
    game::GameApp app(o);
    game::keys::LevelNo.set(c.level, app.engine().prefs());
    game::keys::LevelsUnlocked.set(0, c.level, app.engine().prefs());  // the menu starts only an open level
    app.engine().addSystem<Unhurt>();  // the waves are the subject, not the bot's survival
    WaveWatch& watch = app.engine().addSystem<WaveWatch>();
    ASSERT_EQ(app.run(), game::kExitOk) << app.error();

    ASSERT_TRUE(watch.completed) << "the bot did not win the level";
    std::vector<int> sizes;
    for (const WaveWatch::Wave& w : watch.waves) sizes.push_back(w.size);
    EXPECT_EQ(sizes, c.waveSizes);
    for (size_t i = 1; i < watch.waves.size(); ++i)
      EXPECT_NEAR(watch.waves[i].arrivedAt - watch.waves[i].previousClearedAt, 2.0f, 0.03f) << "wave " << i + 1;
    EXPECT_GT(watch.levelCoins, 0);
    EXPECT_GE(watch.cashAfter, watch.cashAtStart + watch.levelCoins) << "the level's coins reach the balance";
  }
}

}  // namespace
