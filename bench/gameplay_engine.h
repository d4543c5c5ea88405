// Shared by the gameplay benchmarks: a headless engine with the systems a headless game run has
// (input, physics, animation, navigation, tweens, silent audio, UI), the game's sounds and fonts,
// the game's scenes registered, logging quiet.
#pragma once

#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/app_paths.h"
#include "game/core/app_setup.h"
#include "game/core/saved_keys.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/map_nav_settings.h"

inline constexpr float kBenchDt = 0.02f;

inline std::unique_ptr<engine::Engine> makeGameplayEngine() {
  engine::setLogLevel(engine::LogLevel::Warning);
  auto e = std::make_unique<engine::Engine>(engine::EngineConfig{.fixedDeltaTime = kBenchDt});
  e->addSystem<engine::Input>();
  e->addSystem<engine::PhysicsWorld>();
  e->addSystem<engine::AnimationSystem>(*e);
  e->addSystem<engine::NavigationSystem>(*e, game::kMapNavBakeSettings);
  e->addSystem<engine::TweenSystem>(*e);
  e->addSystem<engine::AudioSystem>(*e, engine::AudioOutput::Silent);
  e->addSystem<engine::UiSystem>(*e);
  game::useAssetFolder(game::AppPaths{}.assetDir);
  game::registerGameScenes(e->scenes());
  return e;
}

/// Stores a selection and loads "Gameplay" at once: build, navigation bake and the first frame.
inline void loadLevel(engine::Engine& e, int mode, int level) {
  game::keys::ModeSelected.set(mode, e.prefs());
  game::keys::LevelNo.set(level, e.prefs());
  e.scenes().load("Gameplay");
  e.runFrame(kBenchDt);
}
