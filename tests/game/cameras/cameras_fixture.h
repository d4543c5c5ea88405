// A headless engine for the camera components: Input (tests inject the look axes and "Fire1"), the
// tween system, silent audio with a GamePlaySound whose click source tells whether the view buttons
// clicked, the UI system and an in-memory preference store. Frames run at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/audio/game_play_sound.h"
#include "game/core/saved_keys.h"

namespace cameras_test {

using namespace engine;
using namespace game;

inline constexpr float kFrame = 1.0f / 60.0f;

class CamerasTest : public ::testing::Test {
 protected:
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  TweenSystem& tweens = engine.addSystem<TweenSystem>(engine);

  CamerasTest() { engine.setPrefs(makeMemoryPreferenceStore()); }

  void frame(int n = 1) { engine.runFrames(n, kFrame); }
  /// Runs frames until `seconds` of scaled time have gone by (rounded to whole frames).
  void seconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  /// The level's GamePlaySound with its click source, sound on at half volume; returns the source.
  AudioSource& clickSource() {
    keys::Sound.set(1);
    keys::Music.set(1);
    keys::musicSlider.set(0.5f);
    keys::soundSlider.set(0.5f);
    GameObject& o = GameObject::create("GamePlaySound");
    o.setActive(false);
    AudioSource& click = o.addComponent<AudioSource>();
    click.setClip(AudioClip::fromSamples("click", std::vector<int16_t>(44100, 1000), 1, 44100));
    click.setLoop(true);
    click.setPlayOnAwake(false);
    o.addComponent<GamePlaySound>().sound = click;
    o.setActive(true);
    return click;
  }
};

/// True when two rotations turn the same way (to a small fraction of a degree).
inline bool sameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

}  // namespace cameras_test
