// A bare train-scene engine for the objective, coin and layout components: UI, silent audio,
// physics for trigger volumes, an in-memory preference store and recorded analytics. Objects are
// made directly and woken by the first frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/services/analytics.h"

namespace train_test {

using namespace engine;
using namespace game;

inline constexpr float kFrame = 1.0f / 30.0f;

class TrainFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setPrefs(makeMemoryPreferenceStore());
    installAnalytics(recorded);
  }
  void TearDown() override { installAnalytics(nullptr); }

  /// Stores "Level_No", or leaves it absent.
  static void storeLevel(std::optional<int> level) {
    if (level) keys::Level_No.set(*level);
  }

  Engine engine;
  Input& input = engine.addSystem<Input>();
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  std::shared_ptr<RecordingAnalytics> recorded = std::make_shared<RecordingAnalytics>();
};

}  // namespace train_test
