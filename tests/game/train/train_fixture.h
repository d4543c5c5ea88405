// A headless physics scene with silent audio and the UI system, the level's click sound (GamePlaySound on
// an effects source, sound on), and the junction table as a train scene holds it: eleven track
// colliders, the two track markers and the SwtichController over them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/audio/game_play_sound.h"
#include "game/core/saved_keys.h"
#include "game/scenes/scene_ui.h"
#include "game/train/controll_checker.h"
#include "game/train/swtich_controller.h"

namespace train_test {

using namespace engine;
using namespace game;

class TrainTest : public physics_test::PhysicsTest {
 protected:
  static constexpr size_t kTracks = 11;

  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  Canvas& canvas = ui::safeCanvas("Canvas");
  AudioSource* click = nullptr;
  std::vector<GameObject*> tracks;
  UiImage* leftMarker = nullptr;
  UiImage* rightMarker = nullptr;

  void SetUp() override {
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::Sound.set(1);
    keys::musicSlider.set(1.0f);
    keys::soundSlider.set(1.0f);
    ControllChecker::train_Trigger = true;
    Time::setTimeScale(1.0f);
    GameObject& sounds = GameObject::create("GamePlaySound");
    click = &sounds.addComponent<AudioSource>();
    click->setClip(AudioClip::fromSamples("click", std::vector<int16_t>(44100, 1000), 1, 44100));
    sounds.addComponent<GamePlaySound>().sound = *click;
    frame();
  }
  void TearDown() override {
    ControllChecker::train_Trigger = true;
    Time::setTimeScale(1.0f);
  }

  void frame(int n = 1) { step(n); }

  /// The controller over `count` track colliders (all active, as the scene saves them), woken.
  SwtichController& switchController(size_t count = kTracks) {
    GameObject& o = GameObject::create("SwitchController");
    o.setActive(false);
    SwtichController& c = o.addComponent<SwtichController>();
    for (size_t i = 0; i < count; ++i) {
      tracks.push_back(&GameObject::create("Track" + std::to_string(i)));
      c.RailRoad_Colliders.push_back(*tracks.back());
    }
    leftMarker = &createImage("LeftTrackSelected", canvas.transform());
    rightMarker = &createImage("RightTrackSelected", canvas.transform());
    c.LeftTrackSelected = *leftMarker;
    c.RightTrackSelected = *rightMarker;
    o.setActive(true);
    frame();
    return c;
  }

  /// Index of `o` among the tracks; -1 for none.
  int trackOf(const Ref<GameObject>& o) const {
    for (size_t i = 0; i < tracks.size(); ++i)
      if (o.get() == tracks[i]) return static_cast<int>(i);
    return -1;
  }
  std::vector<bool> trackStates() const {
    std::vector<bool> states;
    for (const GameObject* t : tracks) states.push_back(t->activeSelf());
    return states;
  }

  /// A body of `tag` with a collider, as the thing that enters a trigger volume.
  Collider& body(const std::string& tag) {
    GameObject& o = GameObject::create(tag + "Body");
    o.setTag(tag);
    return o.addComponent<BoxCollider>();
  }

  /// Whether the click sounded since the last call.
  bool clicked() {
    const bool played = click->isPlaying();
    click->stop();
    return played;
  }
};

}  // namespace train_test
