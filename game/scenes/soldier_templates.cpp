#include "game/scenes/soldier_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/enemy_bullet.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/quality/ground_shadow.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/enemy_parts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Paint = std::shared_ptr<engine::Material>;

struct Tuning {
  float health, detectDistance, shootRange, speed, bulletDamage;
};

// The paints of one template, made once and shared by all its copies so a wave draws in a few calls.
// The cloth glows faintly and the accent strongly: lit only by the night map's moon a figure would
// sink into the dark behind it. The uniforms are dark, to read against bright walls and sky.
struct Look {
  Paint cloth, trousers, skin, accent;
};

Paint glowing(const Vec4& colour, float glow) {
  Paint paint = engine::Material::make(colour);
  paint->emission = Vec3(colour) * glow;
  return paint;
}

Look paints(const SoldierColours& c) {
  return {glowing(c.cloth, 0.35f), glowing(c.trousers, 0.25f), glowing(c.skin, 0.35f), glowing(c.accent, 1.2f)};
}

// ---- the animator and the limbs it drives ------------------------------------------------------

constexpr float kRunCycle = 0.6f;       // seconds per pair of strides
constexpr float kBackwardCycle = 1.0f;
constexpr float kRunStride = 38.0f;     // leg swing either way, degrees
constexpr float kBackwardStride = 20.0f;
constexpr float kLowReady = 40.0f;      // the rifle's droop before the aim-in blend
constexpr float kRunArmBob = 6.0f;

std::shared_ptr<const engine::AnimatorController> soldierAnimator() {
  using engine::ConditionMode;
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addParameter("isRun", engine::ParameterType::Bool);
    c->addParameter("isBackward", engine::ParameterType::Bool);
    c->addParameter("Shoot", engine::ParameterType::Float);
    c->addState({"Idle", 2.0f, 1.0f, true, engine::poses::bob(0.0f, 0.01f)});
    c->addState({"Run", kRunCycle, 1.0f, true, engine::poses::bob(0.03f, 0.06f, 3.0f)});
    c->addState({"Backward", kBackwardCycle, 1.0f, true, engine::poses::bob(0.02f, 0.03f, 2.0f)});
    // Running wins: a soldier that backed off and then gives chase still has "isBackward" set.
    c->addTransition({"", "Run", {{"isRun", ConditionMode::If}}, -1.0f, 0.15f});
    c->addTransition({"", "Backward", {{"isBackward", ConditionMode::If}, {"isRun", ConditionMode::IfNot}}, -1.0f, 0.15f});
    c->addTransition({"Run", "Idle", {{"isRun", ConditionMode::IfNot}}, -1.0f, 0.15f});
    c->addTransition({"Backward", "Idle", {{"isBackward", ConditionMode::IfNot}}, -1.0f, 0.15f});
    return c;
  }();
  return controller;
}

// Swings the legs with the animator's walking states and brings the rifle up with its "Shoot"
// blend; the limbs carry no pose driver of their own, so their rotation is simply set each frame.
class SoldierPose : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> leftLeg, rightLeg, arms;

  void lateUpdate() override {
    if (!animator || !leftLeg || !rightLeg || !arms) return;
    const float stride = strideAngle();
    leftLeg->setLocalRotation(engine::eulerToQuat({stride, 0.0f, 0.0f}));
    rightLeg->setLocalRotation(engine::eulerToQuat({-stride, 0.0f, 0.0f}));
    const float aim = std::clamp(animator->getFloat("Shoot"), 0.0f, 1.0f);
    const float bob = animator->isInState("Run") ? kRunArmBob * std::sin(phase(kRunCycle) * 2.0f) : 0.0f;
    arms->setLocalRotation(engine::eulerToQuat({kLowReady * (1.0f - aim) + bob, 0.0f, 0.0f}));
  }

 private:
  float phase(float cycle) const { return animator->stateTime() / cycle * 2.0f * 3.14159265f; }
  float strideAngle() const {
    if (animator->isInState("Run")) return kRunStride * std::sin(phase(kRunCycle));
    if (animator->isInState("Backward")) return -kBackwardStride * std::sin(phase(kBackwardCycle));
    return 0.0f;
  }
};

// ---- the bullet --------------------------------------------------------------------------------

constexpr float kBulletRadius = 0.05f;
const Vec3 kTracerSize{0.03f, 0.03f, 0.9f};
const Vec4 kTracerColour{1.0f, 0.85f, 0.4f, 1.0f};

engine::Prefab bulletTemplate(float damage) {
  auto tracer = engine::Material::make(kTracerColour, false);
  tracer->emission = Vec3(kTracerColour);
  auto shot = engine::AudioClip::load("shot_rifle");
  return engine::Prefab{"EnemyBullet", [damage, tracer, shot]() -> GameObject& {
                          GameObject& root = GameObject::create("EnemyBullet");
                          auto& sound = root.addComponent<engine::AudioSource>();
                          sound.setClip(shot);
                          sound.setSpatial(true);
                          auto& body = root.addComponent<engine::Rigidbody>();
                          body.useGravity = false;
                          root.addComponent<engine::SphereCollider>().radius = kBulletRadius;
                          // The streak trails the bullet, so it starts at the muzzle.
                          enemyPart("Tracer", root, engine::Primitive::Cube, {0, 0, -kTracerSize.z * 0.5f}, kTracerSize, tracer);
                          root.addComponent<EnemyBullet>().damage = damage;
                          return root;
                        }};
}

// ---- the figure --------------------------------------------------------------------------------

const GunLook kRifle{};
constexpr float kHipHeight = 0.92f;
constexpr float kShoulderHeight = 1.42f;
const Vec3 kBackwardsPoint{0.0f, 0.0f, -4.0f};  // behind the figure, which faces the player

GameObject& leg(const char* name, float side, GameObject& figure, const Look& look) {
  GameObject& hip = GameObject::create(name, &figure.transform());
  hip.transform().setLocalPosition({side * 0.11f, kHipHeight, 0.0f});
  enemyPart("Thigh", hip, engine::Primitive::Cube, {0, -0.42f, 0}, {0.17f, 0.84f, 0.2f}, look.trousers);
  enemyPart("Boot", hip, engine::Primitive::Cube, {0, -0.87f, 0.04f}, {0.16f, 0.1f, 0.28f}, look.trousers);
  enemyPart("KneeBand", hip, engine::Primitive::Cube, {0, -0.5f, 0}, {0.19f, 0.1f, 0.22f}, look.accent);
  return hip;
}

// Both arms reach forward to the rifle; the muzzle is the soldier's BulletInitializePoint.
GameObject& arms(GameObject& figure, const Look& look, engine::Transform*& muzzle) {
  GameObject& shoulders = GameObject::create("Arms", &figure.transform());
  shoulders.transform().setLocalPosition({0.0f, kShoulderHeight, 0.0f});
  enemyPart("RightArm", shoulders, engine::Primitive::Cube, {0.2f, -0.12f, 0.2f}, {0.11f, 0.11f, 0.5f}, look.cloth);
  enemyPart("LeftArm", shoulders, engine::Primitive::Cube, {-0.1f, -0.12f, 0.3f}, {0.11f, 0.11f, 0.55f}, look.cloth);
  for (const float side : {-1.0f, 1.0f})
    enemyPart("Armband", shoulders, engine::Primitive::Cube, {0.2f * side, -0.12f, 0.05f}, {0.13f, 0.13f, 0.1f}, look.accent);
  GameObject& rifle = GameObject::create("Rifle", &shoulders.transform());
  rifle.transform().setLocalPosition({0.08f, -0.14f, 0.25f});
  rifle.addComponent<engine::MeshRenderer>(gunMesh(kRifle), engine::Material::make(Vec4(1.0f)));
  GameObject& point = GameObject::create("Muzzle", &rifle.transform());
  point.transform().setLocalPosition(gunMuzzle(kRifle));
  muzzle = &point.transform();
  return shoulders;
}

// Hi-vis bands wrapped round the figure, above and below the arms (which cross the chest) and round
// the helmet: whichever way the figure stands to the light, bright stripes split the dark uniform,
// and the uniform reads against bright walls and sky. Each band is two or more pixels tall at 30 m.
void glowingBands(GameObject& figure, const Look& look) {
  enemyPart("Collar", figure, engine::Primitive::Cube, {0, 1.43f, 0}, {0.5f, 0.12f, 0.3f}, look.accent);
  enemyPart("Belt", figure, engine::Primitive::Cube, {0, 0.95f, 0}, {0.5f, 0.12f, 0.3f}, look.accent);
  enemyPart("HelmetBand", figure, engine::Primitive::Cube, {0, 1.74f, -0.01f}, {0.29f, 0.06f, 0.29f}, look.accent);
}

struct PosedFigure {
  engine::Animator& animator;
  engine::Transform& muzzle;
};

// What the figure shows: body, bands, head, limbs and rifle, posed by its animator.
PosedFigure drawFigure(GameObject& figure, const Look& look) {
  enemyPart("Torso", figure, engine::Primitive::Cube, {0, 1.2f, 0}, {0.48f, 0.6f, 0.28f}, look.cloth);
  glowingBands(figure, look);
  enemyPart("Face", figure, engine::Primitive::Sphere, {0, 1.68f, 0}, Vec3(0.24f), look.skin);
  enemyPart("Helmet", figure, engine::Primitive::Sphere, {0, 1.73f, -0.01f}, {0.28f, 0.18f, 0.28f}, look.trousers);
  auto& pose = figure.addComponent<SoldierPose>();
  auto& animator = figure.addComponent<engine::Animator>();
  animator.setController(soldierAnimator());
  pose.animator = animator;
  pose.leftLeg = leg("LeftLeg", -1.0f, figure, look).transform();
  pose.rightLeg = leg("RightLeg", 1.0f, figure, look).transform();
  engine::Transform* muzzle = nullptr;
  pose.arms = arms(figure, look, muzzle).transform();
  return {animator, *muzzle};
}

GameObject& figureOf(GameObject& root, const Look& look, EnemyAIController& ai) {
  GameObject& figure = GameObject::create("Figure", &root.transform());
  enemyHitZone(kBodyZone, figure, nullptr);
  enemyHitZone(kHeadZone, figure, nullptr);
  const PosedFigure posed = drawFigure(figure, look);
  GameObject& back = GameObject::create("BackwardsPoint", &figure.transform());
  back.transform().setLocalPosition(kBackwardsPoint);
  ai.LookAter = figure.transform();
  ai.thisAnimator = posed.animator;
  ai.BackwardsPoint = back.transform();
  ai.BulletInitializePoint = posed.muzzle;
  return figure;
}

GameObject& soldier(const std::string& name, const Look& look, const Tuning& tuning, const engine::Prefab& bullet) {
  GameObject& root = GameObject::create(name);
  root.setTag("Enemy");
  fitEnemyDeath(root.addComponent<EnemyDamageController>(), name, tuning.health, look.cloth, look.skin);
  auto& agent = root.addComponent<engine::NavMeshAgent>();
  agent.setSpeed(tuning.speed);
  agent.setRadius(0.4f);
  agent.setHeight(1.8f);
  agent.setAngularSpeed(360.0f);
  auto& ai = root.addComponent<EnemyAIController>();
  ai.PlayerDetectDistance = tuning.detectDistance;
  ai.shootRange = tuning.shootRange;
  ai.BulletObj = bullet;
  figureOf(root, look, ai);
  root.addComponent<GroundShadow>();
  return root;
}

engine::Prefab soldierTemplate(std::string name, const SoldierColours& colours, const Tuning& tuning, float yaw) {
  const Look look = paints(colours);
  const engine::Prefab bullet = bulletTemplate(tuning.bulletDamage);
  return engine::Prefab{name, [name, look, tuning, bullet]() -> GameObject& { return soldier(name, look, tuning, bullet); },
                        engine::eulerToQuat({0.0f, yaw, 0.0f})};
}

}  // namespace

GameObject& soldierFigure(const std::string& name, const SoldierColours& colours, engine::Transform* parent) {
  GameObject& figure = GameObject::create(name, parent);
  drawFigure(figure, paints(colours));
  return figure;
}

// Health 100 falls to two body shots, 150 to three; a keen eye goes with a weak bullet.
std::vector<engine::Prefab> soldierTemplates() {
  const Vec4 skin{0.78f, 0.6f, 0.46f, 1};
  return {
      soldierTemplate("SoldierOlive", {{0.27f, 0.32f, 0.17f, 1}, {0.19f, 0.21f, 0.13f, 1}, skin, {1.0f, 0.78f, 0.2f, 1}},
                      {100.0f, 30.0f, 10.0f, 3.5f, 10.0f}, 180.0f),
      soldierTemplate("SoldierDesert", {{0.44f, 0.36f, 0.24f, 1}, {0.3f, 0.25f, 0.18f, 1}, skin, {1.0f, 0.62f, 0.16f, 1}},
                      {150.0f, 25.0f, 8.0f, 3.0f, 14.0f}, 150.0f),
      soldierTemplate("SoldierUrban", {{0.3f, 0.33f, 0.38f, 1}, {0.18f, 0.19f, 0.22f, 1}, {0.6f, 0.45f, 0.34f, 1},
                                       {0.3f, 0.9f, 1.0f, 1}},
                      {100.0f, 40.0f, 14.0f, 4.0f, 8.0f}, 210.0f),
  };
}

}  // namespace game
