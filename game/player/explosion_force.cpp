/*
 * Sets off one explosion from start: it schedules its own removal, plays the sound, then pushes
 * and damages what the sphere query finds around it.
 */
#include "game/player/explosion_force.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_image.h"
#include "game/accessibility/captions.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

using engine::GameObject;

/// The player's own colliders: the capsule tagged "Player" and anything carried below it.
bool belongsToPlayer(const engine::Collider& collider, const GameObject* player) {
  // The tag alone decides when no player object was found.
  if (collider.gameObject().tag() == "Player") return true;
  return player && collider.transform().isChildOf(player->transform());
}

}  // namespace

void explosionForce::start() {
  transform().setRotation(engine::eulerToQuat(myrotation));
  myaudio = getComponent<engine::AudioSource>();
  // The removal is delayed by waitTime, so the object outlives the steps below and the sound has
  // time to play.
  GameObject::destroy(gameObject(), waitTime);
  playBlast();
  blast();
}

void explosionForce::playBlast() {
  // Raised ahead of the early returns, so the cue does not depend on a source, a clip or the sound
  // setting.
  showCue(Cue::Explosion);
  if (!myaudio) return;
  auto& random = engine::Random::global();
  engine::AudioClipPtr clip = explodeSounds.pick(random);
  if (!clip) return;
  myaudio->setClip(std::move(clip));
  myaudio->setPitch(0.9f + 0.1f * random.value());
  if (keys::Sound.get() == 1) myaudio->play();
}

void explosionForce::blast() {
  const engine::Vec3 at = transform().position();
  const GameObject* player = GameObject::findWithTag("Player");
  const bool playerNear = player && glm::distance(at, player->transform().position()) < kHealthBarReach;
  // The loop runs per collider, so a body with three colliders in reach is pushed three times.
  for (engine::Collider* collider : engine::Physics::overlapSphere(at, radius)) {
    if (engine::Rigidbody* body = collider->attachedRigidbody()) push(*body, at, playerNear);
    // Only the damage skips the player; a rigid body of the player's is still pushed above.
    if (!belongsToPlayer(*collider, player)) collider->gameObject().sendMessageUpwards("Damage", damage);
  }
}

void explosionForce::push(engine::Rigidbody& body, const engine::Vec3& at, bool playerNear) const {
  body.addExplosionForce(power, at, radius, kUpwardsModifier);
  if (!playerNear) return;
  // The player is shaken, not hurt: the bar dips until the next regeneration step redraws it.
  if (GameObject* bar = GameObject::findWithTag("HealthBar"))
    if (auto* image = bar->getComponent<engine::UiImage>()) image->setFillAmount(image->fillAmount() - kHealthBarDip);
}

}  // namespace game
