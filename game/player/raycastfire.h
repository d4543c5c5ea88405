// raycastfire: the firing component of the player's view, on the main camera. Each shot casts
// `projectilecount` rays from the camera with random spread; a ray that hits pushes a rigid body,
// sends the "Damage" message up from the hit object, on a body zone also to the zone itself (its
// Damage, then the message to it alone), and unless it is a head the bullet camera may follow a
// fixed 50 up again (four deliveries on a body zone), draws a tracer from the muzzle and places an impact effect chosen by the hit collider's surface
// tag. Impacts stand at most kMaxImpacts at once, oldest first. Every frame a ray along the view
// raises `playerDetected` while an enemy body is under the crosshair and automatic fire is on. A
// melee strike casts one short ray.
// Depends on engine core/physics/render (LineRenderer), the saved keys, CappedEffects, the hit
// zones (game/actors) and the level controller's CanHeadShot.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/physics/physics.h"
#include "game/player/capped_effects.h"

namespace game {

class raycastfire : public engine::Component {
 public:
  float force = 500.0f;
  float damage = 50.0f;
  float range = 100.0f;
  /// Everything but "Ignore Raycast", where ladder volumes and lying casings sit.
  engine::LayerMask mask = engine::kAllLayers & ~engine::Layers::mask({"Ignore Raycast"});
  int projectilecount = 1;
  float inaccuracy = 0.1f;  // largest sideways offset of a ray per unit forward
  engine::Prefab lineprefab;  // the tracer: a two-point LineRenderer
  engine::Ref<engine::Transform> currentmuzzle;  // set by the gun before each shot
  engine::Prefab impactconcrete, impactwood, impactwater, impactmetal, impactglass, impactnodecal;
  std::vector<engine::Prefab> impactblood;  // element 0: melee blood, element 1: shot blood
  engine::Prefab impactmelee;  // a melee strike on anything but flesh
  engine::Prefab BloodSplashPrefab;
  engine::Ref<engine::Transform> Raypos;  // what the last melee strike hit

  static constexpr float kCrosshairRange = 1000.0f;
  static constexpr float kSplashSeconds = 1.2f;
  static constexpr size_t kMaxImpacts = 64;
  static constexpr float kMeleeRange = 3.0f;
  static constexpr float kMeleeSpread = 0.1f;
  static constexpr float kMeleeForce = 500.0f;
  static constexpr float kMeleeDamage = 50.0f;
  static constexpr float kFollowUpDamage = 50.0f;  // sent after every ray that is not a head shot
  /// True while an enemy body is under the crosshair and automatic fire is on.
  static inline bool playerDetected = false;
  /// Every impact effect of the running game, oldest first.
  static inline CappedEffects impacts{kMaxImpacts};

  /// One shot: `projectilecount` rays.
  void fire();
  /// One melee strike: a short ray with a little spread; blood on flesh, `impactmelee` elsewhere.
  void fireMelee();
  /// The impact template for a surface tag; null for "Untagged" and unknown tags. Flesh takes the
  /// shot blood.
  const engine::Prefab* impactFor(std::string_view surfaceTag) const;

  void update() override;

 private:
  void firebullet();
  engine::Vec3 spreadDirection(float spread);
  void push(const engine::RaycastHit& hit, const engine::Vec3& by) const;
  void tracer(const engine::Vec3& to);
  void impact(const engine::RaycastHit& hit, engine::GameObject& target);
  void placeMark(const engine::Prefab& mark, const engine::RaycastHit& hit, engine::GameObject& target);
  void bloodSplash(const engine::RaycastHit& hit);
  /// A body zone hit: the zone's own Damage, then the message to the hit object alone.
  void hitZone(engine::GameObject& target) const;
  /// True for a head the bullet camera may follow (head shots allowed, a head or a marked enemy).
  static bool headShotTarget(const engine::GameObject& target);
};

/// Whether a surface tag is an enemy's flesh.
bool isFlesh(std::string_view surfaceTag);

}  // namespace game
