// A headless engine with silent audio, Input and the UI system, and helpers that build sources,
// sliders and buttons the way a menu or gameplay scene would: each source on its own object, with a
// looping clip so "is playing" holds until something stops it.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"

namespace audio_test {

using namespace engine;
using namespace game;

inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
/// A stored volume level; empty: the key is absent.
using Level = std::optional<float>;
inline constexpr Level kAbsent = std::nullopt;

class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  Canvas& canvas = createCanvas("Canvas");

  void frame(int n = 1) { engine.runFrames(n, 1.0f / 60.0f); }

  /// A looping source on an object of its own; it starts on enable only when `playOnAwake`.
  /// It is set up before its object wakes, as a scene's saved sources are.
  AudioSource& source(const std::string& name, bool playOnAwake = false) {
    GameObject& o = GameObject::create(name);
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>();
    s.setClip(AudioClip::fromSamples(name, std::vector<int16_t>(44100, 1000), 1, 44100));
    s.setLoop(true);
    s.setPlayOnAwake(playOnAwake);
    o.setActive(true);
    return s;
  }
  Slider& slider(const std::string& name) { return createSlider(name, canvas.transform()); }
  Button& button(const std::string& name) { return createButton(name, canvas.transform(), name); }

  /// Stores both switches and both levels; an empty level leaves that key absent.
  void store(int sound, int music, Level musicLevel, Level soundLevel) {
    keys::Sound.set(sound);
    keys::Music.set(music);
    if (musicLevel) keys::musicSlider.set(*musicLevel);
    if (soundLevel) keys::soundSlider.set(*soundLevel);
  }
};

}  // namespace audio_test
