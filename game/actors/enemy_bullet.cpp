#include "game/actors/enemy_bullet.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "game/accessibility/captions.h"
#include "game/core/saved_keys.h"

namespace game {

void EnemyBullet::awake() {
  showCue(Cue::EnemyFire);
  silenceUnlessSoundIsOn();
  engine::GameObject::destroy(gameObject(), kLifeSeconds);
}

// Whichever of the source and the bullet wakes first, the shot stays silent: stopped if it began,
// kept from beginning if not.
void EnemyBullet::silenceUnlessSoundIsOn() {
  if (keys::Sound.get() == 1) return;
  auto* source = getComponent<engine::AudioSource>();
  if (!source) return;
  source->setPlayOnAwake(false);
  source->stop();
}

void EnemyBullet::onCollisionEnter(const engine::Collision& collision) {
  if (spent) return;
  spent = true;
  if (collision.gameObject && collision.gameObject->compareTag("Player"))
    collision.gameObject->sendMessageUpwards("Damage", damage);
  engine::GameObject::destroy(gameObject());
}

}  // namespace game
