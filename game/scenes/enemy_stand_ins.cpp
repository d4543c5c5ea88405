/*
 * Builds whole enemy figures from primitives and hands them out as prefabs. soldierStandIns and
 * zombieStandIn choose the paints and the yaw, standIn wraps them in a prefab, and its builder
 * calls figure to assemble the root, its health, two hit zones and, for an armed look, a rifle.
 * The ragdoll goes through the same shapePart as the living zones, so its pieces start with the
 * same shapes and offsets. The paints travel as shared pointers from the template to its copies
 * and their ragdolls.
 */
#include "game/scenes/enemy_stand_ins.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/actors/kill_popup.h"
#include "game/scenes/pickup_templates.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The paints of one template, made once and shared by all its copies so a wave draws in a few calls.
struct Look {
  std::shared_ptr<engine::Material> cloth;
  std::shared_ptr<engine::Material> skin;
  std::shared_ptr<engine::Material> gun;  // null: empty-handed
};

Look paints(const Vec4& cloth, const Vec4& skin, bool armed) {
  // The order must follow Look's fields: cloth, skin, gun. Unarmed leaves the gun pointer null,
  // which is what figure tests before it adds the rifle.
  return {engine::Material::make(cloth), engine::Material::make(skin),
          armed ? engine::Material::make({0.12f, 0.12f, 0.13f, 1}) : nullptr};
}

GameObject& part(const std::string& name, GameObject& root, engine::Primitive shape, const Vec3& at, const Vec3& scale,
                 const std::shared_ptr<engine::Material>& material) {
  GameObject& o = GameObject::create(name, &root.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  // The renderer is added without a null check, so callers must pass a real material; figure
  // checks the one that may be null, the gun.
  o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(shape), material);
  return o;
}

// Tuning of every stand-in: two body hits (50 × 1 each) or one head-shot bullet kill.
constexpr float kHealth = 100.0f;
constexpr float kBodyMultiplier = 1.0f;
constexpr float kHeadMultiplier = 2.0f;  // only contacts use it: shots through "Head" deal nothing
constexpr float kPartMass = 20.0f;

struct Zone {
  const char* name;
  engine::Primitive shape;
  Vec3 at, scale;
  float multiplier;
};
const Zone kBody{"Body", engine::Primitive::Capsule, {0, 0.85f, 0}, {0.7f, 0.75f, 0.5f}, kBodyMultiplier};
const Zone kHead{"Head", engine::Primitive::Sphere, {0, 1.78f, 0}, Vec3(0.38f), kHeadMultiplier};

GameObject& shapePart(const Zone& zone, GameObject& root, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = part(zone.name, root, zone.shape, zone.at, zone.scale, material);
  if (zone.shape == engine::Primitive::Capsule) o.addComponent<engine::CapsuleCollider>();
  else o.addComponent<engine::SphereCollider>();
  return o;
}

void hitZone(const Zone& zone, GameObject& root, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = shapePart(zone, root, material);
  // The zone's name doubles as its tag, so renaming a zone also changes the tag. Tag and
  // multiplier are set here and not in shapePart, which keeps them off the ragdoll.
  o.setTag(zone.name);
  o.addComponent<BodyPartsDamage>().DamageMultiplayer = zone.multiplier;
}

// The body left behind: the same two shapes, each a loose rigid body, so the push topples them.
engine::Prefab ragdoll(const std::string& name, const Look& look) {
  // Name and look are captured by value because the builder can run after this call has ended; the
  // copied pointers keep the paints alive until then.
  return engine::Prefab{name + "Ragdoll", [name, look]() -> GameObject& {
                          GameObject& root = GameObject::create(name + "Ragdoll");
                          shapePart(kBody, root, look.cloth).addComponent<engine::Rigidbody>().mass = kPartMass;
                          shapePart(kHead, root, look.skin).addComponent<engine::Rigidbody>().mass = kPartMass;
                          return root;
                        }};
}

engine::Prefab killPopup() {
  return engine::Prefab{"KillPopup", []() -> GameObject& {
                          GameObject& popup = GameObject::create("KillPopup");
                          popup.addComponent<engine::RectTransform>().setSizeDelta({240, 80});
                          popup.addComponent<KillPopup>();
                          engine::createText("Text", popup.transform(), "KILL", 44, {240, 80}).setColor({1, 0.2f, 0.15f, 1});
                          return popup;
                        }};
}

GameObject& figure(const std::string& name, const Look& look) {
  GameObject& root = GameObject::create(name);
  root.setTag("Enemy");
  auto& health = root.addComponent<EnemyDamageController>();
  health.Health = kHealth;
  // The figure's name carries over, so "Zombie" leaves a "ZombieRagdoll", and passing the same
  // look dresses it in the very materials the figure wore.
  health.DeadbodyReplacement = ragdoll(name, look);
  health.RewardSpawnOnDeath = enemyDrops();
  health.Kill = killPopup();
  hitZone(kBody, root, look.cloth);
  hitZone(kHead, root, look.skin);
  if (look.gun) {
    // The rifle comes from part alone, so it gets no collider, tag or multiplier and is not a hit
    // zone.
    part("Rifle", root, engine::Primitive::Cube, {0.25f, 1.15f, 0.45f}, {0.08f, 0.12f, 0.9f}, look.gun);
  }
  return root;
}

engine::Prefab standIn(std::string name, Look look, float yaw) {
  // The yaw is kept as the prefab's own rotation, while figure builds its root unturned. The
  // offsets in part are local, so they turn with the root.
  return engine::Prefab{name, [name, look]() -> GameObject& { return figure(name, look); },
                        engine::eulerToQuat({0.0f, yaw, 0.0f})};
}

}  // namespace

std::vector<engine::Prefab> soldierStandIns() {
  const Vec4 skin{0.78f, 0.6f, 0.46f, 1};
  // The yaws face one soldier at 180 and the others 30 degrees to either side. Olive and desert
  // share a skin colour but not a material, since each call to paints makes new ones.
  return {standIn("SoldierOlive", paints({0.32f, 0.36f, 0.22f, 1}, skin, true), 180.0f),
          standIn("SoldierDesert", paints({0.62f, 0.52f, 0.36f, 1}, skin, true), 150.0f),
          standIn("SoldierBlack", paints({0.12f, 0.13f, 0.15f, 1}, {0.55f, 0.4f, 0.3f, 1}, true), 210.0f)};
}

engine::Prefab zombieStandIn() {
  // Passing false leaves the look without a gun material, so figure skips the rifle.
  return standIn("Zombie", paints({0.35f, 0.3f, 0.28f, 1}, {0.55f, 0.66f, 0.5f, 1}, false), 180.0f);
}

}  // namespace game
