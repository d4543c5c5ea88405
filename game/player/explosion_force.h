// explosionForce: the blast of a grenade or a shell, on the object spawned where it goes off. Before
// its first frame it turns to `myrotation`, plays a blast that differs from the last one (pitch
// 0.9 to 1.0, only while "Sound" is 1), pushes every rigid body within `radius` and sends the
// damage message "Damage" upwards from every collider it reaches — so an enemy takes one message
// per hit zone in reach — except those of the player, who takes no damage: each push only dips the
// health bar a hair while the player is closer than 5. The object goes after `waitTime` seconds.
// Depends on engine core, physics, audio and ui, FreshClips and the saved keys.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/player/fresh_clips.h"

namespace game {

class explosionForce : public engine::Component {
 public:
  float radius = 5.0f;
  float power = 200.0f;
  float waitTime = 5.0f;
  float damage = 150.0f;
  FreshClips explodeSounds;  // at least two; shared by the explosions of one template
  engine::Vec3 myrotation{0.0f};

  static constexpr float kUpwardsModifier = 3.0f;
  static constexpr float kHealthBarReach = 5.0f;
  static constexpr float kHealthBarDip = 0.00005f;

  void start() override;

 private:
  void playBlast();
  void blast();
  void push(engine::Rigidbody& body, const engine::Vec3& at, bool playerNear) const;

  engine::Ref<engine::AudioSource> myaudio;
};

}  // namespace game
