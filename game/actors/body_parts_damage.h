// BodyPartsDamage: one hit zone of an enemy (head, chest, limb), on a collider below the enemy's
// EnemyDamageController. A shot's "Damage" message deals 50 × the zone's multiplier, whatever the
// sender passed, except on the zone tagged "Head", which only the head-shot bullet hurts. A collider
// entering the zone's trigger deals 10 × the multiplier; the head-shot bullet (tagged "ActionBullet")
// instead ends the bullet camera — view, player and fire button back, time scale 1 — and kills with
// 500 as a head shot, through any zone, and tells raycastfire its gun camera may come back.
// Depends on engine core, render (Camera), touch (TouchButton), the player (playercontroller,
// raycastfire) and EnemyDamageController.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/touch/touch_button.h"

namespace game {

class EnemyDamageController;

class BodyPartsDamage : public engine::Component {
 public:
  float DamageMultiplayer = 1.0f;

  static constexpr float kShotDamage = 50.0f;
  static constexpr float kContactDamage = 10.0f;
  static constexpr float kFireButtonBackSeconds = 0.8f;

  /// Receiver of the damage message; the amount is not used.
  void Damage(float damage);
  void onTriggerEnter(engine::Collider& other) override;

  void awake() override;
  const engine::MessageTable* messageTable() const override;

 private:
  void headShotContact();
  /// Brings the fire button's object back a moment after the head shot landed.
  engine::Task falseBulletClonned(engine::Ref<engine::TouchButton> fireButton);

  engine::Ref<EnemyDamageController> controller;
};

}  // namespace game
