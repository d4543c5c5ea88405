#include "game/scenes/gun_rig.h"

#include <cmath>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/game_layers.h"
#include "game/player/melee_weapon.h"
#include "game/player/throwgrenade.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/effect_templates.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
using MaterialPtr = std::shared_ptr<engine::Material>;

// The gun camera's view: narrower than the main camera's, so the gun fills the lower right.
constexpr float kGunCameraFov = 32.0f;
constexpr float kGunCameraNear = 0.01f;
constexpr float kGunCameraFar = 5.0f;

// Holds are seen through the gun camera's narrow view, so they sit about twice as far out as they
// would under the main camera.
const Vec3 kHold{0.28f, -0.33f, 1.0f};          // a long gun at the grip, low on the right
const Vec3 kHandgunHold{0.26f, -0.27f, 0.9f};   // a pistol, a little higher
const Vec3 kPairHold{0.0f, -0.27f, 0.9f};       // the pair, one in each hand
constexpr float kFlashSize = 0.1f;

constexpr float kThrowSeconds = 0.9f;
constexpr float kReleaseSeconds = 0.45f;  // the hand lets go at the front of its swing
const Vec3 kThrowerHold{0.22f, -0.17f, 0.8f};  // clear of the player's capsule, where the grenade leaves
constexpr float kSwingSeconds = 0.5f;
constexpr float kStrikeSeconds = 0.2f;
const Vec3 kKnifeHold{0.24f, -0.19f, 0.8f};

/// What a model sounds like when it fires and when it cycles a round by hand.
struct ModelVoice {
  std::string_view model;
  const char* fire;
  const char* pump;  // null: no pump sound
};
const ModelVoice kVoices[] = {
    {"pistol", "shot_pistol", nullptr},   {"akimbo", "shot_pistol", nullptr},
    {"rifle", "shot_rifle", nullptr},     {"shotgun", "shot_shotgun", "pump"},
    {"sniper", "shot_sniper", "pump"},    {"machinegun", "shot_machinegun", nullptr},
    {"minigun", "shot_minigun", nullptr}, {"rpg", "rocket_launch", nullptr},
};

const ModelVoice& voiceOf(std::string_view model) {
  for (const ModelVoice& v : kVoices)
    if (v.model == model) return v;
  static const ModelVoice plain{"", "gunshot", nullptr};
  return plain;
}

engine::AudioClipPtr clipIf(bool wanted, const char* name) { return wanted && name ? engine::AudioClip::load(name) : nullptr; }

/// Rises in from below the view, nose down, and levels out.
engine::PoseFunction rise(float drop, float pitch) {
  return [=](const engine::PoseContext& c) {
    const float k = (1.0f - c.normalizedTime) * (1.0f - c.normalizedTime);
    return engine::Pose{{0.0f, -drop * k, 0.0f}, {pitch * k, 0.0f, 0.0f}};
  };
}

/// Drops out of the view, nose down.
engine::PoseFunction sink(float drop, float pitch) {
  return [=](const engine::PoseContext& c) {
    const float k = c.normalizedTime * c.normalizedTime;
    return engine::Pose{{0.0f, -drop * k, 0.0f}, {pitch * k, 0.0f, 0.0f}};
  };
}

/// What each animation state does to the gun.
engine::PoseFunction gunPose(std::string_view state) {
  using engine::poses::dip;
  using engine::poses::kick;
  if (state == "fireAnim") return kick({0.0f, 0.01f, -0.05f}, {-5.0f, 0.0f, 0.0f});
  if (state == "fireAnim1") return kick({-0.01f, 0.01f, -0.04f}, {-5.0f, 0.0f, 2.0f});   // the left hand's pistol
  if (state == "fireAnim2") return kick({0.01f, 0.01f, -0.04f}, {-5.0f, 0.0f, -2.0f});   // the right hand's
  if (state == "reloadAnim") return dip({0.0f, -0.08f, 0.0f}, {12.0f, 0.0f, -30.0f});
  if (state == "reload2Anim") return dip({0.0f, -0.05f, 0.0f}, {8.0f, 0.0f, -20.0f});
  if (state == "toreloadAnim") return dip({0.0f, -0.03f, 0.0f}, {4.0f, 0.0f, -25.0f});
  if (state == "reloadonceAnim") return dip({0.0f, -0.02f, 0.01f}, {3.0f, 0.0f, -15.0f});
  if (state == "reloadlastAnim") return dip({0.0f, -0.03f, -0.02f}, {-4.0f, 0.0f, -10.0f});
  if (state == "pumpAnim") return dip({0.0f, 0.0f, -0.025f}, {2.0f, 0.0f, 0.0f});
  if (state == "readyAnim") return rise(0.25f, 35.0f);
  if (state == "hideAnim") return sink(0.25f, 35.0f);
  return {};
}

Transform& part(const char* name, Transform& parent, const Vec3& at, std::shared_ptr<engine::Mesh> mesh,
                const MaterialPtr& paint) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  if (mesh) o.addComponent<engine::MeshRenderer>(std::move(mesh), paint);
  return o.transform();
}

Transform& point(const char* name, Transform& parent, const Vec3& at) { return part(name, parent, at, nullptr, nullptr); }

engine::ParticleSettings muzzleSmoke() {
  engine::ParticleSettings s;
  s.looping = false;
  s.playOnAwake = false;
  s.rateOverTime = 0.0f;  // the gun emits one puff a shot
  s.maxParticles = 24;
  s.startLifetime = {0.4f, 0.8f};
  s.startSpeed = {0.1f, 0.3f};
  s.startSize = {0.04f, 0.08f};
  s.startColor = {0.75f, 0.75f, 0.75f, 0.35f};
  s.colorAtEnd = {0.9f, 0.9f, 0.9f, 0.0f};
  s.sizeAtEnd = 4.0f;
  s.gravityModifier = -0.02f;
  s.coneAngle = 20.0f;
  return s;
}

/// Shared by every gun object: the materials and meshes they all draw with.
struct RigLook {
  MaterialPtr paint = engine::Material::make(Vec4(1.0f));  // models carry their colours
  MaterialPtr flash = [] {
    auto m = engine::Material::make(Vec4(1.0f), false);
    m->emission = {1.0f, 0.7f, 0.3f};
    return m;
  }();
  MaterialPtr arms;
  std::shared_ptr<engine::Mesh> flashMesh = muzzleFlashMesh();
  std::shared_ptr<engine::Mesh> armsModel = armsMesh(Vec4(1.0f));  // white sleeves take the skin
  std::shared_ptr<engine::Mesh> handModel = handMesh();
};

/// Pistols are held in one hand each; everything else in both.
bool handgun(const GunStats& stats) { return stats.model == "pistol" || stats.model == "akimbo"; }

void fitArms(Transform& at, const GunStats& stats, const RigLook& look) {
  if (!handgun(stats)) {
    part("Arms", at, Vec3(0.0f), look.armsModel, look.arms);
    return;
  }
  for (const Vec3& muzzle : gunModelMuzzles(stats.model)) part("Hand", at, {muzzle.x, 0.0f, 0.0f}, look.handModel, look.arms);
}

void fitStates(engine::ClipPlayer& animation, const GunStats& stats) {
  animation.setPlayAutomatically(false);
  for (const auto& [name, state] : stats.states) {
    animation.addState(name, state.length, gunPose(name));
    animation.setSpeed(name, state.speed);
  }
}

void fitSounds(GunParts& gun, const GunStats& stats) {
  const ModelVoice& voice = voiceOf(stats.model);
  const auto has = [&](const char* state) { return stats.states.contains(state); };
  GunParts::Sounds& s = gun.sounds;
  s.fire = engine::AudioClip::load(voice.fire);
  s.reload = clipIf(has("reloadAnim"), "reload");
  s.ready = engine::AudioClip::load("gun_ready");
  s.empty = engine::AudioClip::load("empty_click");
  s.pump = clipIf(has("pumpAnim"), voice.pump);
  s.reload2 = clipIf(has("reload2Anim"), "reload_short");
  s.reloadonce = clipIf(has("reloadonceAnim"), "shell_insert");
  s.reloadlast = clipIf(has("reloadlastAnim"), "shell_last");
  s.servo = clipIf(stats.behaviour == GunBehaviour::minigun, "minigun_servo");
}

void fitSources(GunParts& gun, GameObject& object, const GunStats& stats) {
  gun.myAudioSource = quietSource(object);
  gun.fireAudioSource = quietSource(object);
  if (stats.behaviour == GunBehaviour::akimboShooter) gun.fireAudioSource2 = quietSource(object);
  if (stats.behaviour == GunBehaviour::minigun) gun.servoAudioSource = quietSource(object, true);
}

/// Per muzzle: the hidden flash, the smoke and the casing's ejection port beside it.
void fitMuzzles(GunParts& gun, Transform& at, const GunModelParts& parts, const std::vector<Vec3>& muzzles,
                const RigLook& look) {
  for (size_t i = 0; i < muzzles.size() && i < 2; ++i) {
    Transform& flash = part("MuzzleFlash", at, muzzles[i], look.flashMesh, look.flash);
    flash.setLocalScale(Vec3(kFlashSize));
    flash.gameObject().setActive(false);
    Transform& smoke = point("MuzzleSmoke", at, muzzles[i]);
    smoke.gameObject().addComponent<engine::ParticleSystem>(muzzleSmoke());
    (i == 0 ? gun.muzzle : gun.muzzle2) = flash;
    (i == 0 ? gun.muzzlesmoke : gun.muzzlesmoke2) = smoke;
    if (i < parts.ejectionPorts.size()) (i == 0 ? gun.shellPos : gun.shellPos2) = point("ShellPos", at, parts.ejectionPorts[i]);
  }
}

/// The model's moving parts as objects of their own.
void fitModel(GunParts& gun, Transform& at, const GunModelParts& parts, const GunStats& stats, const RigLook& look) {
  part("Body", at, Vec3(0.0f), parts.body, look.paint);
  if (parts.magazine) gun.clipShell = part("Magazine", at, Vec3(0.0f), parts.magazine, look.paint);
  if (parts.barrels) gun.barrels = part("Barrels", at, parts.barrelsAt, parts.barrels, look.paint);
  if (parts.handShell) {
    gun.handshell = part("HandShell", at, parts.handShellAt, parts.handShell, look.paint);
    gun.handshell->gameObject().setActive(false);  // shown while a shell goes in
  }
  for (size_t i = 0; i < parts.belt.size() && i < gun.belt.size(); ++i) {
    static constexpr const char* kNames[] = {"Bullet1", "Bullet2", "Bullet3", "Bullet4",
                                             "Bullet5", "Bullet6", "Bullet7", "Bullet8"};
    gun.belt[i] = part(kNames[i], at, parts.belt[i], parts.cartridge, look.paint).gameObject();
  }
  if (stats.behaviour == GunBehaviour::RPG) {
    const std::vector<Vec3> muzzles = gunModelMuzzles(stats.model);
    gun.projectilePos = point("ProjectilePos", at, muzzles.empty() ? Vec3(0.0f) : muzzles.front());
  }
}

Vec3 holdOf(const GunStats& stats) {
  if (stats.behaviour == GunBehaviour::akimboShooter) return kPairHold;
  return handgun(stats) ? kHandgunHold : kHold;
}

GunParts buildGun(Transform& view, const GunStats& stats, const RigLook& look) {
  GunParts gun;
  GameObject& object = GameObject::create(stats.name, &view);
  object.transform().setLocalPosition(holdOf(stats));
  gun.gun = object;
  auto& animation = object.addComponent<engine::ClipPlayer>();
  fitStates(animation, stats);
  gun.animation = animation;
  fitSources(gun, object, stats);
  fitSounds(gun, stats);
  if (const std::optional<GunModelParts> parts = gunModelParts(stats.model)) {
    fitModel(gun, object.transform(), *parts, stats, look);
    fitMuzzles(gun, object.transform(), *parts, gunModelMuzzles(stats.model), look);
  }
  fitArms(object.transform(), stats, look);
  object.setLayerRecursively(layers::kViewModel);
  object.setActive(false);
  return gun;
}

/// The hand winds back, swings forward through the release and drops away.
engine::Pose throwSwing(const engine::PoseContext& c) {
  const float t = c.normalizedTime;
  const float back = std::sin(3.14159265f * std::min(1.0f, t / 0.4f));  // wind-up to the release
  const float out = t > 0.4f ? (t - 0.4f) / 0.6f : 0.0f;                // follow-through
  return {{0.0f, 0.08f * back - 0.2f * out * out, -0.12f * back + 0.15f * out}, {-40.0f * back + 50.0f * out, 0.0f, 0.0f}};
}

/// A slash from right to left across the view.
engine::Pose slash(const engine::PoseContext& c) {
  const float s = std::sin(3.14159265f * c.normalizedTime);
  return {{-0.25f * c.normalizedTime, 0.04f * s, 0.08f * s}, {10.0f * s, -70.0f * c.normalizedTime + 20.0f, -30.0f * s}};
}

/// A straight stab forward and back.
engine::Pose stab(const engine::PoseContext& c) {
  const float s = std::sin(3.14159265f * c.normalizedTime);
  return {{-0.06f * s, 0.03f * s, 0.25f * s}, {-10.0f * s, 0.0f, 0.0f}};
}

Transform& buildThrower(Transform& view, GunRigParts& rig, const RigLook& look) {
  GameObject& hand = GameObject::create("GrenadeThrower", &view);
  hand.transform().setLocalPosition(kThrowerHold);
  auto& animation = hand.addComponent<engine::ClipPlayer>();
  animation.addState(throwgrenade::kThrowState, kThrowSeconds, throwSwing);
  animation.setDefaultClip(throwgrenade::kThrowState);
  animation.setPlayAutomatically(false);  // the thrower plays it with the throw it allows
  auto& thrower = hand.addComponent<throwgrenade>();
  thrower.projectile = rig.grenade;
  thrower.throwSound = rig.throwSound;
  thrower.myAudioSource = quietSource(hand);
  thrower.ejectdelay = kReleaseSeconds;
  part("Hand", hand.transform(), Vec3(0.0f), look.handModel, look.arms);
  part("HeldGrenade", hand.transform(), Vec3(0.0f), grenadeMesh(), look.paint);
  hand.setLayerRecursively(layers::kViewModel);
  hand.setActive(false);
  return hand.transform();
}

Transform& buildMelee(Transform& view, GunRigParts& rig, const RigLook& look) {
  GameObject& hand = GameObject::create("MeleeWeapon", &view);
  hand.transform().setLocalPosition(kKnifeHold);
  auto& animation = hand.addComponent<engine::ClipPlayer>();
  rig.attackAnims = {"slashAnim", "stabAnim"};
  animation.addState(rig.attackAnims[0], kSwingSeconds, slash);
  animation.addState(rig.attackAnims[1], kSwingSeconds, stab);
  animation.setDefaultClip(rig.attackAnims[0]);
  animation.setPlayAutomatically(false);  // the knife swings when it is told to strike
  auto& knife = hand.addComponent<meleeWeapon>();
  knife.attackAnims = rig.attackAnims;
  knife.attackSound = rig.attackSound;
  knife.myAudioSource = quietSource(hand);
  knife.rayfirer = view;
  knife.firedelay = kStrikeSeconds;
  part("Hand", hand.transform(), Vec3(0.0f), look.handModel, look.arms);
  part("Knife", hand.transform(), Vec3(0.0f), knifeMesh(), look.paint);
  hand.setLayerRecursively(layers::kViewModel);
  hand.setActive(false);
  return hand.transform();
}

/// The second camera on the view: it draws only the view's own layer, after the main camera and
/// over its picture with a fresh depth buffer, so a gun held against a wall never sinks into it.
engine::Camera& buildGunCamera(Transform& view) {
  const engine::LayerMask own = engine::Layers::bit(layers::kViewModel);
  engine::Camera* main = view.gameObject().getComponent<engine::Camera>();
  if (main) main->setCullingMask(main->cullingMask() & ~own);
  GameObject& o = GameObject::create("GunCamera", &view);
  auto& camera = o.addComponent<engine::Camera>();
  camera.setDepth(main ? main->depth() + 1 : 1);
  camera.setClearFlags(engine::CameraClear::DepthOnly);
  camera.setCullingMask(own);
  camera.setFieldOfView(kGunCameraFov);
  camera.setClipPlanes(kGunCameraNear, kGunCameraFar);
  return camera;
}

}  // namespace

GunRigParts buildGunObjects(Transform& view, const GunRoster& roster, const MaterialPtr& arms) {
  GunRigParts rig;
  rig.shell = shellTemplate();
  rig.grenade = grenadeTemplate();
  rig.rocket = rocketTemplate();
  rig.attackSound = engine::AudioClip::load("melee_swing");
  rig.throwSound = engine::AudioClip::load("grenade_throw");
  rig.switchSound = engine::AudioClip::load("gun_switch");
  RigLook look;
  look.arms = arms ? arms : engine::Material::make({0.3f, 0.34f, 0.22f, 1.0f});
  for (const GunStats& stats : roster.guns) rig.guns.push_back(buildGun(view, stats, look));
  rig.grenadethrower = buildThrower(view, rig, look);
  rig.meleeweapon = buildMelee(view, rig, look);
  rig.weaponcamera = buildGunCamera(view);
  return rig;
}

}  // namespace game
