#include "game/scenes/zombie_template.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/actors/zombie_ai.h"
#include "game/quality/ground_shadow.h"
#include "game/scenes/enemy_parts.h"
#include "game/scenes/pickup_templates.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Pose;
using engine::PoseContext;
using engine::Vec3;
using engine::Vec4;

// Tuning: three body shots (50 each) or one head-shot bullet; a quick runner that strikes hard
// enough to outpace the player's regeneration when two or three reach him.
constexpr float kHealth = 150.0f;
constexpr float kBodyMultiplier = 1.0f;
constexpr float kHeadMultiplier = 2.0f;  // contacts only: shots through "Head" deal nothing
constexpr float kDetectDistance = 60.0f;
constexpr float kStrikeRange = 1.6f;  // widened by the AI to [1.6, 3.2] m
constexpr float kStrikeDamage = 15.0f;  // every 2 s: a zombie at arm's length wears 100 hit points down in about 15 s
constexpr float kRunSpeed = 5.0f;
constexpr float kPartMass = 20.0f;
constexpr float kTwoPi = 6.2831853f;

const EnemyZone kBody{"Body", engine::Primitive::Capsule, {0, 1.1f, 0}, {0.62f, 0.55f, 0.42f}, kBodyMultiplier};
const EnemyZone kHead{"Head", engine::Primitive::Sphere, {0, 1.78f, 0.06f}, Vec3(0.36f), kHeadMultiplier};

struct Paints {
  std::shared_ptr<engine::Material> skin, shirt, trousers;
};

// Pale glowing skin over a dark shirt and trousers: the skin reads against the dark of the night map,
// the clothes against bright walls and sky.
const Paints& paints() {
  static const Paints p = [] {
    Paints made{engine::Material::make({0.74f, 0.82f, 0.66f, 1}), engine::Material::make({0.36f, 0.28f, 0.24f, 1}),
                engine::Material::make({0.3f, 0.32f, 0.38f, 1})};
    made.skin->emission = {0.4f, 0.48f, 0.34f};
    made.shirt->emission = {0.05f, 0.04f, 0.03f};
    return made;
  }();
  return p;
}

// A lean forward with a bob twice a stride, big enough to read at 30 m.
Pose runPose(const PoseContext& c) {
  const float stride = std::sin(kTwoPi * c.normalizedTime);
  return {{0.0f, 0.08f * std::abs(stride), 0.0f}, {18.0f, 0.0f, 6.0f * stride}};
}

// A lunge: pitches forward and drops in the first third of the cycle, then straightens.
Pose strikePose(const PoseContext& c) {
  const float t = c.normalizedTime;
  const float reach = t < 0.3f ? std::sin(t / 0.3f * kTwoPi * 0.25f) : std::cos((t - 0.3f) / 0.7f * kTwoPi * 0.25f);
  return {{0.0f, -0.12f * reach, 0.25f * reach}, {8.0f + 32.0f * reach, 0.0f, 0.0f}};
}

Pose idlePose(const PoseContext& c) {
  return {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 3.0f * std::sin(kTwoPi * c.normalizedTime)}};
}

void limbs(GameObject& figure, const Paints& p) {
  enemyPart("TornChest", figure, engine::Primitive::Cube, {0, 1.22f, 0.17f}, {0.34f, 0.32f, 0.1f}, p.skin);
  for (const float side : {-1.0f, 1.0f}) {
    enemyPart("Leg", figure, engine::Primitive::Capsule, {0.14f * side, 0.42f, 0}, {0.2f, 0.44f, 0.2f}, p.trousers);
    GameObject& arm =
        enemyPart("Arm", figure, engine::Primitive::Capsule, {0.3f * side, 1.38f, 0.3f}, {0.14f, 0.34f, 0.14f}, p.skin);
    arm.transform().setLocalRotation(engine::eulerToQuat({80.0f, 0.0f, 0.0f}));  // reaching forward
  }
}

engine::Prefab ragdoll() {
  return engine::Prefab{"ZombieRagdoll", []() -> GameObject& {
                          GameObject& root = GameObject::create("ZombieRagdoll");
                          zoneShape(kBody, root, paints().shirt).addComponent<engine::Rigidbody>().mass = kPartMass;
                          zoneShape(kHead, root, paints().skin).addComponent<engine::Rigidbody>().mass = kPartMass;
                          return root;
                        }};
}

GameObject& zombie() {
  GameObject& root = GameObject::create("Zombie");
  root.setTag("Enemy");
  auto& health = root.addComponent<EnemyDamageController>();
  health.Health = kHealth;
  health.DeadbodyReplacement = ragdoll();
  health.RewardSpawnOnDeath = enemyDrops();
  health.Kill = killPopup();

  auto& agent = root.addComponent<engine::NavMeshAgent>();
  agent.setSpeed(kRunSpeed);
  agent.setRadius(0.4f);
  agent.setHeight(1.9f);
  agent.setStoppingDistance(kStrikeRange * 0.5f);
  agent.setAngularSpeed(360.0f);

  GameObject& figure = GameObject::create("Figure", &root.transform());
  auto& animator = figure.addComponent<engine::Animator>();
  animator.setController(zombiePoses());
  enemyHitZone(kBody, figure, paints().shirt);
  enemyHitZone(kHead, figure, paints().skin);
  limbs(figure, paints());

  auto& ai = root.addComponent<ZombieAI>();
  ai.thisAnimator = &animator;
  ai.PlayerDetectDistance = kDetectDistance;
  ai.shootRange = kStrikeRange;
  ai.damage = kStrikeDamage;
  ai.LookAter = root.transform();
  root.addComponent<GroundShadow>();
  return root;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> zombiePoses() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    using engine::ConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->addParameter("isRun", engine::ParameterType::Bool).addParameter("Shoot", engine::ParameterType::Bool);
    c->addState({"Idle", 2.5f, 1.0f, true, idlePose})
        .addState({"Run", 0.7f, 1.0f, true, runPose})
        .addState({"Strike", 1.0f, 1.0f, true, strikePose});
    c->addTransition({"", "Strike", {{"Shoot", ConditionMode::If}}, -1.0f, 0.1f});
    c->addTransition({"", "Run", {{"isRun", ConditionMode::If}, {"Shoot", ConditionMode::IfNot}}, -1.0f, 0.15f});
    c->addTransition({"Run", "Idle", {{"isRun", ConditionMode::IfNot}}, -1.0f, 0.25f});
    c->addTransition({"Strike", "Idle", {{"Shoot", ConditionMode::IfNot}, {"isRun", ConditionMode::IfNot}}, -1.0f, 0.25f});
    return c;
  }();
  return controller;
}

engine::Prefab zombieTemplate() {
  return engine::Prefab{"Zombie", []() -> GameObject& { return zombie(); }, engine::eulerToQuat({0.0f, 180.0f, 0.0f})};
}

}  // namespace game
