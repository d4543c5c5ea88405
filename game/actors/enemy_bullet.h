// EnemyBullet: a soldier's physical bullet. Its shot sound plays from the bullet's own audio source
// where it was fired (stopped at once while "Sound" is off); it lives 2 s at most, and whatever it
// touches ends it, sending the player its `damage` through the damage message when that is what it
// touched. Depends on engine core, audio (AudioSource), physics (Collision) and the saved "Sound" key.
#pragma once

#include "engine/core/engine.h"

namespace game {

class EnemyBullet : public engine::Component {
 public:
  float damage = 10.0f;  // sent to the player on contact

  static constexpr float kLifeSeconds = 2.0f;

  void awake() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  void silenceUnlessSoundIsOn();
  bool spent = false;  // it touched something: later contacts in the same step do nothing
};

}  // namespace game
