// The player fixture with a gun rig made by hand: raycastfire on the main camera, the inventory on
// the player root, a level controller that is never started (only its head-shot switch is read),
// the crosshair, and guns added under the view as the gun objects are (inactive, a ClipPlayer with
// the gun's states, two audio sources, a muzzle). Sounds are half-second tones on silent output.
#pragma once

#include <map>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_system.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/gun_base.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "player_fixture.h"

namespace player_test {

inline AudioClipPtr halfSecondTone(const std::string& name) {
  return AudioClip::fromSamples(name, std::vector<int16_t>(22050, 1000), 1, 44100);
}

using GunStates = std::map<std::string, float>;  // state name -> length in seconds

class GunTest : public PlayerTest {
 protected:
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);
  raycastfire* firer = nullptr;
  weaponselector* inventory = nullptr;
  GameManager* level = nullptr;
  GameObject* crosshair = nullptr;
  AudioClipPtr fireTone = halfSecondTone("fire"), emptyTone = halfSecondTone("empty"),
               readyTone = halfSecondTone("ready"), reloadTone = halfSecondTone("reload");

  void SetUp() override {
    floor(200.0f);
    spawn({0, 0, 0});
    firer = &eye->gameObject().addComponent<raycastfire>();
    inventory = &capsule->gameObject().addComponent<weaponselector>();
    crosshair = &GameObject::create("Crosshair");
    inventory->AIM = *crosshair;
    GameObject& manager = GameObject::create("Level");
    manager.setActive(false);
    level = &manager.addComponent<GameManager>();
    GameManager::instance = *level;
  }
  void TearDown() override { raycastfire::playerDetected = false; }

  /// A gun of behaviour `Gun` with the given states, a full magazine of `clip` and `reserve`.
  template <class Gun>
  Gun& addGun(const GunStates& states, int clip = 20, int reserve = 100) {
    GameObject& o = GameObject::create("Gun" + std::to_string(inventory->GamePlayGuns.size()), eye);
    o.setActive(false);
    auto& clips = o.addComponent<ClipPlayer>();
    for (const auto& [name, seconds] : states) clips.addState(name, seconds);
    Gun& gun = o.addComponent<Gun>();
    gun.myAudioSource = o.addComponent<AudioSource>();
    gun.fireAudioSource = o.addComponent<AudioSource>();
    gun.fireSound = fireTone;
    gun.emptySound = emptyTone;
    gun.readySound = readyTone;
    gun.reloadSound = reloadTone;
    GameObject& flash = GameObject::create("Muzzle", &o.transform());
    flash.setActive(false);
    gun.muzzle = flash.transform();
    gun.rayfirer = *eye;
    gun.player = capsule->transform();
    gun.recoilCamera = pitch->transform();
    gun.currentammo = clip;
    gun.ammo = reserve;
    inventory->GamePlayGuns.push_back(o.transform());
    return gun;
  }

  /// Frames until the switch to the saved gun is over (0.5 s and a frame).
  void settleSwitch() { step(static_cast<int>(weaponselector::kSwitchSeconds / kDt) + 2); }
  void hold(const char* button, int frames) {
    input.injectButton(button, true);
    step(frames);
    input.injectButton(button, false);
  }
  int frames(float secondsOfPlay) const { return static_cast<int>(secondsOfPlay / kDt + 0.5f); }
  /// An enemy body straight ahead of the view, so automatic fire is raised.
  GameObject& enemyAhead() {
    GameObject& body = box("Enemy", {0, eye->position().y, 8}, {1, 1, 1}).gameObject();
    body.setTag("Body");
    return body;
  }
};

}  // namespace player_test
