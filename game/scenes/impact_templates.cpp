/*
 * Builds the prefabs that shots spawn. A prefab here is a name plus a function that creates a
 * fresh object; the impact and bullet templates make their meshes and materials once, outside that
 * function, so spawned copies share them. Surface, blood and melee impacts all go through
 * `markAndPuff`, the surface ones taking their colours and sound from `kSurfaces` by tag, while
 * the splash, tracer and bullet assemble their own objects. Impacts and tracers schedule their own
 * removal when created; the splash and the bullet leave that to other code. `fitShots` collects
 * the whole set into one raycastfire.
 */
#include "game/scenes/impact_templates.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/cue_sound.h"
#include "game/player/raycastfire.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kMarkSize = 0.12f;
constexpr float kMarkLift = 0.004f;  // just off the surface, so the mark does not flicker into it
const Vec4 kBlood{0.45f, 0.02f, 0.02f, 1.0f};
const Vec4 kTracer{1.0f, 0.85f, 0.45f, 0.8f};
constexpr float kTracerWidth = 0.015f;
const Vec4 kBrass{0.85f, 0.65f, 0.25f, 1.0f};
const Vec3 kBulletSize{0.05f, 0.05f, 0.16f};
constexpr float kBulletTriggerRadius = 0.1f;  // a little fat, so a fast step cannot skip a head
const Vec3 kBulletCameraOffset{0.0f, 0.06f, -0.45f};  // just behind and above, looking along it
constexpr float kBulletCameraFov = 45.0f;

// One row of the look-up table; a row that gives no `sound` stays silent through the null default.
struct Surface {
  std::string_view tag;
  Vec4 mark;  // alpha 0: leaves no mark
  Vec4 dust;
  const char* sound = nullptr;  // heard where the shot lands
};
// Concrete must stay first: `surfaceNamed` falls back to row 0 and `meleeTemplate` borrows its
// colours.
const Surface kSurfaces[] = {
    {"concrete", {0.12f, 0.12f, 0.12f, 1.0f}, {0.65f, 0.63f, 0.6f, 0.8f}},
    {"metal", {0.08f, 0.08f, 0.09f, 1.0f}, {1.0f, 0.75f, 0.35f, 1.0f}},  // sparks
    {"wood", {0.16f, 0.1f, 0.05f, 1.0f}, {0.55f, 0.4f, 0.22f, 0.9f}},
    {"water", {0, 0, 0, 0}, {0.75f, 0.85f, 0.95f, 0.8f}},
    {"glass", {0.8f, 0.85f, 0.9f, 0.7f}, {0.85f, 0.9f, 1.0f, 0.9f}, "glass_tinkle"},
    {"nodecal", {0, 0, 0, 0}, {0.6f, 0.6f, 0.6f, 0.7f}},
};

// An unknown tag gets the concrete row without any report, so a misspelt tag shows up only as a
// concrete-looking impact.
const Surface& surfaceNamed(std::string_view tag) {
  for (const Surface& s : kSurfaces)
    if (s.tag == tag) return s;
  return kSurfaces[0];
}

// A one-shot burst of about `count` particles that keep their colour and fade to transparent.
engine::ParticleSettings puff(const Vec4& colour, int count) {
  engine::ParticleSettings s;
  s.duration = 0.05f;
  s.looping = false;
  // The rate is worked back from the duration so that one run emits the count: 12 particles over
  // 0.05 s need 240 a second, 24 need 480.
  s.rateOverTime = static_cast<float>(count) / s.duration;
  s.startLifetime = {0.2f, 0.5f};
  s.startSpeed = {0.8f, 2.5f};
  s.startSize = {0.03f, 0.08f};
  s.startColor = colour;
  s.gravityModifier = 0.3f;
  s.coneAngle = 35.0f;
  s.colorAtEnd = {colour.r, colour.g, colour.b, 0.0f};
  return s;
}

/// A mark and a puff along the root's up axis (the hit normal), and `sound` if any; the root goes
/// after `lifetime`.
engine::Prefab markAndPuff(std::string name, const Vec4& mark, const Vec4& dust, float lifetime,
                           engine::AudioClipPtr sound = nullptr) {
  std::shared_ptr<engine::Mesh> markMesh;
  // The plane is white because the material carries the mark's colour. With alpha 0, as for water,
  // the mesh stays null and no Mark object is created later.
  if (mark.a > 0.0f) markMesh = engine::MeshBuilder().plane({0.0f, kMarkLift, 0.0f}, Vec2(kMarkSize), Vec4(1.0f)).build();
  auto markMaterial = engine::Material::make(mark);
  // Captures are copies, since the function runs long after the arguments of this call are gone.
  return engine::Prefab{name, [name, markMesh, markMaterial, dust, lifetime, sound]() -> GameObject& {
                          GameObject& root = GameObject::create(name);
                          if (sound) addCueSound(root, sound, true);
                          if (markMesh) GameObject::create("Mark", &root.transform()).addComponent<engine::MeshRenderer>(markMesh, markMaterial);
                          GameObject& spray = GameObject::create("Puff", &root.transform());
                          spray.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // forward along the normal
                          spray.addComponent<engine::ParticleSystem>(puff(dust, 12));
                          // Takes the Mark and Puff children with it. The puff has faded after
                          // about 0.55 s (0.05 s of emission plus at most 0.5 s of life), so the
                          // lifetime mainly sets how long the mark stays.
                          GameObject::destroy(root, lifetime);
                          return root;
                        }};
}

}  // namespace

// `surface` must not be null, as it is both compared and appended to the name. The prefab keeps
// the requested name even when the look falls back to concrete.
engine::Prefab impactTemplate(const char* surface) {
  const Surface& s = surfaceNamed(surface);
  return markAndPuff(std::string("Impact_") + surface, s.mark, s.dust, kImpactSeconds,
                     s.sound ? engine::AudioClip::load(s.sound) : nullptr);
}

// One colour serves as both the mark and the dust, so the spray matches the stain.
engine::Prefab bloodTemplate() { return markAndPuff("ShotBlood", kBlood, kBlood, kImpactSeconds); }

engine::Prefab meleeTemplate() { return markAndPuff("MeleeImpact", kSurfaces[0].mark, kSurfaces[0].dust, kImpactSeconds); }

// Twice the particles of an impact puff and no mark. The system sits on the root without the
// quarter turn used in `markAndPuff`, so it sprays along the root's own forward axis, not its up
// axis.
engine::Prefab bloodSplashTemplate() {
  return engine::Prefab{"BloodSplash", []() -> GameObject& {
                          GameObject& root = GameObject::create("BloodSplash");
                          root.addComponent<engine::ParticleSystem>(puff(kBlood, 24));  // raycastfire removes it
                          return root;
                        }};
}

// Only width, colours and lifetime are set here; the line's end points are left to the code that
// spawns it.
engine::Prefab tracerTemplate() {
  return engine::Prefab{"Tracer", []() -> GameObject& {
                          GameObject& root = GameObject::create("Tracer");
                          auto& line = root.addComponent<engine::LineRenderer>();
                          line.setWidth(kTracerWidth, kTracerWidth);
                          // Same colour at both ends, but alpha runs from 0.8 at the start to 0 at
                          // the far end, so the streak thins out along its length.
                          line.setColors(kTracer, Vec4(kTracer.r, kTracer.g, kTracer.b, 0.0f));
                          GameObject::destroy(root, kTracerSeconds);
                          return root;
                        }};
}

engine::Prefab headShotBulletTemplate() {
  auto mesh = engine::MeshBuilder().box(Vec3(0.0f), kBulletSize, kBrass).build();
  // White, so the brass colour built into the mesh shows unchanged.
  auto material = engine::Material::make(Vec4(1.0f));
  return engine::Prefab{"HeadShotBullet", [mesh, material]() -> GameObject& {
                          GameObject& root = GameObject::create("HeadShotBullet");
                          root.setTag("ActionBullet");
                          root.addComponent<engine::MeshRenderer>(mesh, material);
                          auto& trigger = root.addComponent<engine::SphereCollider>();
                          // Gives a sphere 0.2 across around a slug 0.05 wide and 0.16 long, so
                          // the trigger reaches past the visible bullet on all sides.
                          trigger.radius = kBulletTriggerRadius;
                          trigger.isTrigger = true;
                          root.addComponent<engine::Rigidbody>().useGravity = false;
                          // As a child of the bullet, the camera moves and turns with it and goes
                          // when the bullet is destroyed.
                          GameObject& eye = GameObject::create("BulletCamera", &root.transform());
                          eye.transform().setLocalPosition(kBulletCameraOffset);
                          auto& camera = eye.addComponent<engine::Camera>();
                          camera.setDepth(kBulletCameraDepth);
                          camera.setFieldOfView(kBulletCameraFov);
                          // The near plane has to stay well under the 0.45 the camera sits behind
                          // the bullet, or the slug would be clipped out of its own view.
                          camera.setClipPlanes(0.02f, 400.0f);
                          return root;
                        }};
}

// The tags passed here must match rows of `kSurfaces`; a renamed row would quietly turn that
// impact into concrete.
void fitShots(raycastfire& shots) {
  shots.impactconcrete = impactTemplate("concrete");
  shots.impactmetal = impactTemplate("metal");
  shots.impactwood = impactTemplate("wood");
  shots.impactwater = impactTemplate("water");
  shots.impactglass = impactTemplate("glass");
  shots.impactnodecal = impactTemplate("nodecal");
  const engine::Prefab blood = bloodTemplate();
  shots.impactblood = {blood, blood};  // melee and shot blood look alike
  shots.impactmelee = meleeTemplate();
  shots.BloodSplashPrefab = bloodSplashTemplate();
  shots.lineprefab = tracerTemplate();
  shots.Bullet = headShotBulletTemplate();
  shots.HeadShot = engine::AudioClip::load("headshot_ding");
}

}  // namespace game
