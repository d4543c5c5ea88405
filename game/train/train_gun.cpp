/*
 * Fires rays along its object's view at a limited rate and passes damage to what they hit. update
 * decides each frame whether a shot is due and fire carries it out; nextShot_ and flashLeft_ carry
 * the cooldown and the flash from frame to frame.
 */
#include "game/train/train_gun.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/accessibility/vibration.h"
#include "game/actors/body_parts_damage.h"
#include "game/audio/audio_settings.h"

namespace game {

void TrainGun::fromRecord(const GunsData& gun) {
  // Ratings are clamped before scaling: a Damage of 50 gives 0.5 and so 15 + 30 = 45, and 140
  // counts as 100.
  auto share = [](float rating) { return std::clamp(rating, 0.0f, 100.0f) / 100.0f; };
  damage = 15.0f + 60.0f * share(gun.Damage);
  shotsPerSecond = 1.5f + 9.0f * share(gun.FireRate);
  range = 60.0f + 120.0f * share(gun.Range);
}

void TrainGun::update() {
  const float dt = engine::Time::deltaTime();
  // Runs before the early returns, so the flash goes out even after the button is released.
  if (flashLeft_ > 0.0f && (flashLeft_ -= dt) <= 0.0f && muzzleFlash) muzzleFlash->setActive(false);
  if (dt <= 0.0f || !engine::Input::getButton("Fire1")) return;
  if (engine::Time::time() < nextShot_) return;
  // The floor of 0.1 prevents a division by zero and limits the wait to 10 seconds; 4 shots a
  // second wait 0.25.
  nextShot_ = engine::Time::time() + 1.0f / std::max(shotsPerSecond, 0.1f);
  fire();
}

bool TrainGun::fire() {
  if (shot && soundSwitchOn()) shot->play();
  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    flashLeft_ = kFlashSeconds;
  }
  engine::RaycastHit hit;
  const engine::Transform& view = transform();
  if (!engine::Physics::raycast(view.position(), view.forward(), range, hit, engine::kAllLayers,
                                engine::QueryTriggers::Ignore))
    return false;
  engine::GameObject* target = hit.gameObject();
  if (!target) return false;
  if (auto* zone = target->getComponent<BodyPartsDamage>()) {
    zone->Damage(damage);
    vibrateOnHit();
  }
  target->sendMessageUpwards("Damage", damage);
  return true;
}

}  // namespace game
