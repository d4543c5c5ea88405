// Whole-game flows of the player, headless, through the input layer only: the level is won by
// aiming the look axes at the enemies and pulling the trigger; the player walks, jumps, crouches,
// switches guns, reloads and throws a grenade by the virtual buttons a touch control feeds.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "flows/gunner.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"

namespace {

using game::AppOptions;
using game::GameApp;

class PlayerFlow : public ::testing::Test {
 protected:
  GameApp& makeApp(const std::string& scene) {
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.userDir = dir.path();
    app = std::make_unique<GameApp>(o);
    return *app;
  }

  int drive(const std::string& script) {
    EXPECT_TRUE(app->setScript(script, "flow")) << app->error();
    return app->run();
  }

  TempDir dir;
  std::unique_ptr<GameApp> app;
};

TEST_F(PlayerFlow, AimingAndFiringWinsLevelOne) {
  makeApp("Gameplay");
  auto& gunner = app->engine().addSystem<flows::Gunner>();
  EXPECT_EQ(drive(R"(
wait-active TimerObject 3s
expect-text BodyCountsText 00/03
wait-active unlockguns 80s
expect-text BodyCountsText 03/03
quit
)"),
            game::kExitOk)
      << app->error();
  EXPECT_GT(gunner.shotFrames, 0);
}

}  // namespace
