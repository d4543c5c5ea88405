#include "game/scenes/player_rig.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builders.h"
#include "game/player/camerarotate.h"
#include "game/player/my_player_ai.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/scenes/effect_templates.h"
#include "game/scenes/gun_behaviours.h"
#include "game/scenes/impact_templates.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

using engine::Transform;
using engine::Vec2;

// The player's tuning (the rest keeps playercontroller's defaults).
constexpr float kHeight = 2.0f;
constexpr float kCrouchHeight = 1.0f;
constexpr float kRadius = 0.4f;
constexpr float kHitPoints = 100.0f;
constexpr float kRegenPerSecond = 2.0f;
constexpr float kFallDamage = 10.0f;  // a landing after 2.5 s in the air costs 50 hit points
constexpr float kJumpSpeed = 6.5f;    // upward speed: about a metre up under the gravity of 20

constexpr float kStepCycle = 0.7f;  // seconds of one bob cycle (two steps)
constexpr float kBobSpeed = 1.0f;   // smoothed speed above which the head bobs

constexpr int kSkinSize = 64;
const Vec2 kHealthBarSize{420.0f, 34.0f};
const Vec4 kHealthGreen{0.3f, 0.78f, 0.32f, 0.9f};

/// A three-colour blotch pattern; `seed` shifts the blotches so each skin differs.
std::shared_ptr<const engine::Image> camouflage(const Vec3& base, const Vec3& mid, const Vec3& dark, float seed) {
  auto img = engine::Image::make(kSkinSize, kSkinSize);
  for (int y = 0; y < kSkinSize; ++y)
    for (int x = 0; x < kSkinSize; ++x) {
      const float u = 6.2831853f * static_cast<float>(x) / kSkinSize, v = 6.2831853f * static_cast<float>(y) / kSkinSize;
      const float n = std::sin(u * 2 + seed) * std::cos(v * 3 - seed) + 0.6f * std::sin(u * 5 + v * 2 + 2 * seed) +
                      0.4f * std::cos(v * 7 - u * 3 + seed);
      const Vec3& c = n > 0.55f ? dark : n > -0.2f ? mid : base;
      uint8_t* px = &img->rgba[(static_cast<size_t>(y) * kSkinSize + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
      px[3] = 255;
    }
  return img;
}

std::vector<std::shared_ptr<const engine::Image>> armSkins() {
  return {camouflage({0.42f, 0.45f, 0.3f}, {0.3f, 0.34f, 0.2f}, {0.18f, 0.16f, 0.12f}, 0.0f),     // woodland
          camouflage({0.76f, 0.66f, 0.48f}, {0.62f, 0.5f, 0.34f}, {0.45f, 0.36f, 0.26f}, 1.3f),   // desert
          camouflage({0.6f, 0.62f, 0.65f}, {0.4f, 0.42f, 0.46f}, {0.2f, 0.21f, 0.24f}, 2.1f),     // urban
          camouflage({0.16f, 0.18f, 0.22f}, {0.1f, 0.11f, 0.14f}, {0.05f, 0.05f, 0.07f}, 3.7f)};  // night
}

/// The eye: the pitch object (camerarotate, the recoilCamera) at standing eye height, and the
/// main camera on it with the listener and the gun objects. The eye height moves the pitch object,
/// so the view always pitches about the eye.
engine::Transform& buildEye(engine::Transform& player, playercontroller& body, PlayerRig& rig,
                            const GunRoster& roster) {
  GameObject& pivot = GameObject::create("PlayerCamera", &player);
  pivot.transform().setLocalPosition({0.0f, body.camerahighposition, 0.0f});
  pivot.addComponent<camerarotate>();
  GameObject& eye = GameObject::create("Main Camera", &pivot.transform());
  eye.setTag("MainCamera");
  eye.addComponent<engine::Animator>().setController(headBob());
  body.head = eye.transform();
  auto& camera = eye.addComponent<engine::Camera>();
  camera.setClipPlanes(0.05f, 400.0f);
  eye.addComponent<engine::AudioListener>();
  rig.shots = eye.addComponent<raycastfire>();
  fitShots(*rig.shots);
  rig.guns = buildGunObjects(eye.transform(), roster, rig.arms);
  body.recoilCamera = pivot.transform();
  body.mycamera = eye.transform();
  player.gameObject().addComponent<myPlayerAi>().fpcamera = eye;  // the aim assist turns this camera
  return eye.transform();
}

/// The health bar and percentage at the bottom of the screen and the red hurt overlay, on a canvas
/// under the HUD so neither covers its controls; none of them takes taps.
void buildHealthHud(playercontroller& body) {
  engine::Canvas& canvas = ui::safeCanvas("PlayerHealth", -1);
  Transform& hud = canvas.transform();
  engine::UiImage& overlay = engine::createImage("DamageColor", hud, {100.0f, 100.0f}, Vec4(0.0f));
  ui::rectOf(overlay).stretchToParent();
  overlay.setRaycastTarget(false);
  overlay.gameObject().setActive(false);
  body.DamageColor = overlay;
  engine::UiImage& back = engine::createImage("HealthBack", hud, kHealthBarSize, ui::kHudBack);
  ui::pin(back, {0.5f, 0.0f}, {0.0f, 24.0f}, kHealthBarSize);
  back.setRaycastTarget(false);
  engine::UiImage& bar = engine::createImage("HealthBar", back.transform(), kHealthBarSize, kHealthGreen);
  ui::rectOf(bar).stretchToParent();
  bar.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 1.0f);
  bar.setRaycastTarget(false);
  bar.gameObject().setTag("HealthBar");  // explosions near the player dip it
  body.HealthBar = bar;
  body.healthtext = ui::label("healthtext", back.transform(), "100", 26.0f, kHealthBarSize);
}

/// The walk, run and crouch loops of one kind of ground.
FootstepLoops steps(const char* walk, const char* run, const char* crouch) {
  return {engine::AudioClip::load(walk), engine::AudioClip::load(run), engine::AudioClip::load(crouch)};
}

void giveSounds(GameObject& player, playercontroller& body) {
  body.myAudioSource = quietSource(player);
  body.myAudioSource2 = quietSource(player);
  const FootstepLoops plain = steps("footsteps_walk", "footsteps_run", "footsteps_crouch");
  body.walkloop = plain.walk;
  body.runloop = plain.run;
  body.crouchloop = plain.crouch;
  body.surfacesteps = {
      {"metal", steps("footsteps_walk_metal", "footsteps_run_metal", "footsteps_crouch_metal")},
      {"wood", steps("footsteps_walk_wood", "footsteps_run_wood", "footsteps_crouch_wood")},
      {"water", steps("footsteps_walk_water", "footsteps_run_water", "footsteps_crouch_water")},
      {"glass", steps("footsteps_walk_glass", "footsteps_run_glass", "footsteps_crouch_glass")},
  };
  body.climbloop = engine::AudioClip::load("footsteps_climb");
  body.jumpclip = engine::AudioClip::load("jump_start");
  body.landclip = engine::AudioClip::load("landing");
  body.hurtsounds = {engine::AudioClip::load("hurt_1"), engine::AudioClip::load("hurt_2"),
                     engine::AudioClip::load("hurt_3")};
}

/// The inventory on the root and its behaviour on every gun object, wired to the eye and the body.
void arm(GameObject& player, playercontroller& body, PlayerRig& rig, const GunRoster& roster) {
  auto& inventory = player.addComponent<weaponselector>();
  inventory.myaudioSource = quietSource(player);
  const GunWiring with{.rayfirer = body.mycamera,
                       .player = player.transform(),
                       .recoilCamera = body.recoilCamera,
                       .mainCamera = body.mycamera->gameObject().getComponent<engine::Camera>()};
  fitGunBehaviours(rig.guns, roster, with);
  rig.inventory = inventory;
}

void tune(playercontroller& body) {
  body.maxhitpoints = body.hitpoints = kHitPoints;
  body.regen = kRegenPerSecond;
  body.falldamage = kFallDamage;
  body.jumpHeight = kJumpSpeed;
  body.normalHeight = kHeight;
  body.crouchHeight = kCrouchHeight;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> headBob() {
  using engine::ConditionMode;
  using engine::ParameterType;
  auto c = std::make_shared<engine::AnimatorController>();
  c->addParameter("grounded", ParameterType::Bool)
      .addParameter("speed", ParameterType::Float)
      .addParameter("jump", ParameterType::Bool);
  c->addState({"Idle", 1.0f}).addState({"Walk", kStepCycle, 1.0f, true, engine::poses::bob(0.015f, 0.025f)});
  c->addTransition({"Idle", "Walk", {{"grounded"}, {"speed", ConditionMode::Greater, kBobSpeed}}, -1.0f, 0.2f})
      .addTransition({"Walk", "Idle", {{"speed", ConditionMode::Less, kBobSpeed}}, -1.0f, 0.2f})
      .addTransition({"Walk", "Idle", {{"grounded", ConditionMode::IfNot}}, -1.0f, 0.2f});
  return c;
}

PlayerRig buildPlayerRig(const GunRoster& roster) {
  PlayerRig out;
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  player.setActive(false);  // the level controller shows it once it stands on its start
  auto& capsule = player.addComponent<engine::CharacterController>();
  capsule.height = kHeight;
  capsule.radius = kRadius;
  capsule.center = {0.0f, kHeight / 2, 0.0f};
  player.addComponent<playerrotate>();
  auto& body = player.addComponent<playercontroller>();
  tune(body);
  giveSounds(player, body);

  out.arms = engine::Material::make(Vec4(1.0f));
  out.skins = armSkins();
  out.arms->texture = out.skins.front();
  buildEye(player.transform(), body, out, roster);
  arm(player, body, out, roster);
  buildHealthHud(body);
  out.root = player.transform();
  return out;
}

}  // namespace game
