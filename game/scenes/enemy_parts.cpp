/*
 * Assembles enemies from helpers that build on one another: enemyPart makes a placed child,
 * zoneShape gives it a collider, and enemyHitZone adds the tag and damage multiplier. The ragdoll
 * stops at zoneShape, so its pieces match the living zones in place and size but carry neither tag
 * nor multiplier. fitEnemyDeath stores the ragdoll, drops and popup on the controller as prefabs,
 * so their objects are not built at that point.
 */
#include "game/scenes/enemy_parts.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/actors/kill_popup.h"
#include "game/scenes/pickup_templates.h"

namespace game {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The 1.5 m capsule is centred at 0.85, so it spans 0.1 to 1.6 above the root, and the head's
// centre at 1.78 lies over its top. Changing either zone changes the ragdoll too.
const EnemyZone kBodyZone{"Body", engine::Primitive::Capsule, {0, 0.85f, 0}, {0.7f, 0.75f, 0.5f}, 1.0f};
const EnemyZone kHeadZone{"Head", engine::Primitive::Sphere, {0, 1.78f, 0}, Vec3(0.38f), 2.0f};

namespace {

constexpr float kPartMass = 20.0f;

// The body left behind: the two zone shapes, each a loose rigid body, so the push topples them.
engine::Prefab ragdoll(const std::string& name, const std::shared_ptr<engine::Material>& cloth,
                       const std::shared_ptr<engine::Material>& skin) {
  // The lambda holds its own copies of the name and the material pointers because it can run long
  // after this function has returned; the copies also keep the materials alive as long as the
  // prefab.
  return engine::Prefab{name + "Ragdoll", [name, cloth, skin]() -> GameObject& {
                          GameObject& root = GameObject::create(name + "Ragdoll");
                          zoneShape(kBodyZone, root, cloth).addComponent<engine::Rigidbody>().mass = kPartMass;
                          zoneShape(kHeadZone, root, skin).addComponent<engine::Rigidbody>().mass = kPartMass;
                          return root;
                        }};
}

}  // namespace

engine::Prefab killPopup() {
  return engine::Prefab{"KillPopup", []() -> GameObject& {
                          GameObject& popup = GameObject::create("KillPopup");
                          popup.addComponent<engine::RectTransform>().setSizeDelta({240, 80});
                          popup.addComponent<KillPopup>();
                          engine::createText("Text", popup.transform(), "KILL", 44, {240, 80}).setColor({1, 0.2f, 0.15f, 1});
                          return popup;
                        }};
}

GameObject& zoneShape(const EnemyZone& zone, GameObject& parent, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = enemyPart(zone.name, parent, zone.shape, zone.at, zone.scale, material);
  // Any shape other than a capsule falls through to the sphere collider, so a zone of a new shape
  // needs its own branch here.
  if (zone.shape == engine::Primitive::Capsule) o.addComponent<engine::CapsuleCollider>();
  else o.addComponent<engine::SphereCollider>();
  return o;
}

GameObject& enemyPart(const std::string& name, GameObject& parent, engine::Primitive shape, const Vec3& at,
                      const Vec3& scale, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = GameObject::create(name, &parent.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  // A null material leaves out the renderer alone: the object keeps its place and scale, so
  // zoneShape can still give an undrawn zone its collider.
  if (material) o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(shape), material);
  return o;
}

GameObject& enemyHitZone(const EnemyZone& zone, GameObject& parent, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = zoneShape(zone, parent, material);
  o.setTag(zone.name);
  o.addComponent<BodyPartsDamage>().DamageMultiplayer = zone.multiplier;
  return o;
}

void fitEnemyDeath(EnemyDamageController& controller, const std::string& name, float health,
                   const std::shared_ptr<engine::Material>& cloth, const std::shared_ptr<engine::Material>& skin) {
  controller.Health = health;
  controller.DeadbodyReplacement = ragdoll(name, cloth, skin);
  controller.RewardSpawnOnDeath = enemyDrops();
  controller.Kill = killPopup();
}

}  // namespace game
