// The fixture of whole-game flows: the game application, headless, on a scene of choice in a fresh
// user folder, played by a driver script given as text; and a player kept unhurt.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flows/temp_dir.h"
#include "game/core/game_app.h"
#include "game/player/playercontroller.h"

/// Keeps the player at full health, for flows about something else than surviving the enemies.
class Unhurt : public engine::EngineSystem {
 public:
  void lateFrame(float) override {
    if (auto& body = game::playercontroller::instance) body->hitpoints = body->maxhitpoints;
  }
};

class AppFlow : public ::testing::Test {
 protected:
  game::GameApp& launch(const std::string& scene) {
    game::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.userDir = dir.path();
    app = std::make_unique<game::GameApp>(o);
    return *app;
  }

  int drive(const std::string& script) {
    EXPECT_TRUE(app->setScript(script, "flow")) << app->error();
    return app->run();
  }

  TempDir dir;
  std::unique_ptr<game::GameApp> app;
};
