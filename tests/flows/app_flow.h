// The fixture of whole-game flows: the game application, headless, on a scene of choice in a fresh
// user folder, played by a driver script given as text; a player kept unhurt, and a stand-in
// marksman who kills every enemy as it shows up.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "flows/temp_dir.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/core/game_app.h"
#include "game/player/playercontroller.h"

/// Keeps the player at full health, for flows about something else than surviving the enemies.
class Unhurt : public engine::EngineSystem {
 public:
  void lateFrame(float) override {
    if (auto& body = game::playercontroller::instance) body->hitpoints = body->maxhitpoints;
  }
};

/// Stands in for the player's gun: every enemy that shows up dies in the frame it appears, the
/// first `headShots` of them by a head shot, until `kills` have died.
class Marksman : public engine::EngineSystem {
 public:
  explicit Marksman(int headShots, int kills = std::numeric_limits<int>::max()) : headShots_(headShots), kills_(kills) {}
  void lateFrame(float) override {
    for (engine::GameObject* o : engine::GameObject::findGameObjectsWithTag("Enemy")) {
      auto* enemy = o->getComponent<game::EnemyDamageController>();
      if (!enemy || enemy->dead() || kills_ == 0) continue;
      --kills_;
      if (headShots_-- > 0) enemy->HeadShot();
      else enemy->DamageMain(1000.0f);
    }
  }

 private:
  int headShots_, kills_;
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
