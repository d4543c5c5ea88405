/*
 * Makes the prefabs for ejected casings, explosions, grenades and rockets. Each template function
 * loads its clips, meshes and materials once and captures them by value in a lambda, which builds
 * a new object tree whenever it runs, so the instances share those assets and nothing refers back
 * to the finished function. A grenade carries the explosion prefab with it, while a rocket is only
 * a body with a mesh. The sounding objects get their audio source through quietSource.
 */
#include "game/scenes/effect_templates.h"

#include <initializer_list>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player/explosion_force.h"
#include "game/player/grenade.h"
#include "game/player/lightflicker.h"
#include "game/player/shell.h"
#include "game/scenes/art_meshes.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kShellMass = 0.02f;
// The collider is 3 cm across and 6 cm tall against a model of 2.2 by 5 cm; keep it the larger
// when changing either.
const Vec3 kShellSize{0.03f, 0.06f, 0.03f};  // a little over the model, so a fast casing cannot slip through floors
// The unit cylinder is 1 across and 2 tall, so a Y scale of 0.025 gives 0.05 m.
const Vec3 kShellModelScale{0.022f, 0.025f, 0.022f};  // of the unit cylinder: 2.2 cm across, 5 cm long
const Vec4 kBrass{0.78f, 0.62f, 0.24f, 1.0f};
const Vec3 kBlastUp{-90.0f, 0.0f, 0.0f};  // forward points up, so the fire and smoke rise
const Vec3 kFireGlow{1.0f, 0.55f, 0.2f};
constexpr float kFireLightRange = 9.0f;
constexpr float kGrenadeMass = 0.4f;
constexpr float kGrenadeRadius = 0.05f;
constexpr float kRocketMass = 2.0f;
// Longest along Z, the way the rocket mesh points; turning the mesh means turning this box as
// well.
const Vec3 kRocketSize{0.11f, 0.11f, 0.45f};

std::vector<engine::AudioClipPtr> clips(std::initializer_list<const char*> names) {
  std::vector<engine::AudioClipPtr> out;
  for (const char* name : names) out.push_back(engine::AudioClip::load(name));
  return out;
}

/// A quiet source heard from where its object is.
engine::AudioSource& worldSource(GameObject& o) {
  engine::AudioSource& source = quietSource(o);
  source.setSpatial(true);
  return source;
}

// Emits for 0.15 s at 400 a second, about 60 particles. The last is born at 0.15 s and lives at
// most 0.9 s, so the fire is gone after about 1.05 s. The end colour has zero alpha, so particles
// fade out instead of popping.
engine::ParticleSettings fireBurst() {
  engine::ParticleSettings s;
  s.duration = 0.15f;
  s.looping = false;
  s.rateOverTime = 400.0f;
  s.startLifetime = {0.4f, 0.9f};
  s.startSpeed = {3.0f, 7.0f};
  s.startSize = {0.6f, 1.2f};
  s.startColor = {1.0f, 0.6f, 0.15f, 1.0f};
  s.coneAngle = 75.0f;
  s.shapeRadius = 0.4f;
  s.sizeAtEnd = 2.0f;
  s.colorAtEnd = {1.0f, 0.2f, 0.05f, 0.0f};
  s.additive = true;
  return s;
}

// About 36 puffs (0.6 s at 60 a second), slower and longer lived than the fire: the last can
// linger until 3.6 s, so the smoke is still there when the flames have gone. An explosion removed
// sooner would cut it off.
engine::ParticleSettings smokeCloud() {
  engine::ParticleSettings s;
  s.duration = 0.6f;
  s.looping = false;
  s.rateOverTime = 60.0f;
  s.startLifetime = {1.5f, 3.0f};
  s.startSpeed = {1.0f, 2.5f};
  s.startSize = {0.8f, 1.4f};
  s.startColor = {0.3f, 0.3f, 0.3f, 0.8f};
  // Slightly negative gravity, so the smoke keeps drifting upwards as it thins.
  s.gravityModifier = -0.05f;
  s.coneAngle = 40.0f;
  s.shapeRadius = 0.6f;
  s.sizeAtEnd = 3.0f;
  s.colorAtEnd = {1.0f, 1.0f, 1.0f, 0.0f};
  return s;
}

}  // namespace

// Turning off play on awake keeps the source silent until something plays it, so spawning an
// object makes no sound by itself. Every call adds another source, so call it once per object and
// keep the reference.
engine::AudioSource& quietSource(GameObject& on, bool loop) {
  auto& source = on.addComponent<engine::AudioSource>();
  source.setPlayOnAwake(false);
  source.setLoop(loop);
  return source;
}

// The clips and the brass material are made here, outside the lambda, so a burst of casings does
// not load or create them again for each one.
engine::Prefab shellTemplate() {
  auto sounds = clips({"casing_tinkle_1", "casing_tinkle_2"});
  auto brass = engine::Material::make(kBrass);
  return engine::Prefab{"Shell", [sounds, brass]() -> GameObject& {
                          GameObject& root = GameObject::create("Shell");
                          root.addComponent<engine::BoxCollider>().size = kShellSize;
                          root.addComponent<engine::Rigidbody>().mass = kShellMass;
                          auto& casing = root.addComponent<shell>();
                          casing.myAudioSource = worldSource(root);
                          casing.shellsounds = sounds;
                          casing.desiredmask = engine::Layers::mask({"Ignore Raycast"});
                          // The mesh sits on a child so that its scale stays off the root, where
                          // it would also shrink the collider.
                          GameObject& model = GameObject::create("Model", &root.transform());
                          model.transform().setLocalScale(kShellModelScale);
                          model.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::Primitive::Cylinder),
                                                                   brass);
                          return root;
                        }};
}

engine::Prefab explosionTemplate() {
  FreshClips blasts{clips({"blast_1", "blast_2"})};
  return engine::Prefab{"Explosion", [blasts]() -> GameObject& {
                          GameObject& root = GameObject::create("Explosion");
                          // The source stays on the root and is not handed to explosionForce,
                          // unlike the shell, which is given a reference to its own.
                          worldSource(root);
                          auto& blast = root.addComponent<explosionForce>();
                          blast.explodeSounds = blasts;
                          blast.myrotation = kBlastUp;
                          GameObject::create("Fire", &root.transform()).addComponent<engine::ParticleSystem>(fireBurst());
                          GameObject::create("Smoke", &root.transform()).addComponent<engine::ParticleSystem>(smokeCloud());
                          // The light and its flicker share one child object, apart from the
                          // particle systems, so each part of the blast can be changed alone.
                          GameObject& glow = GameObject::create("FireLight", &root.transform());
                          auto& light = glow.addComponent<engine::Light>(engine::LightType::Point);
                          light.setColor(kFireGlow);
                          light.setRange(kFireLightRange);
                          glow.addComponent<Lightflicker>();
                          return root;
                        }};
}

engine::Prefab grenadeTemplate() {
  // Built once and copied into every grenade; no explosion object exists until this prefab is
  // spawned.
  engine::Prefab blast = explosionTemplate();
  auto look = grenadeMesh();
  // White, so the colours merged into the mesh show unchanged.
  auto paint = engine::Material::make(Vec4(1.0f));
  return engine::Prefab{"Grenade", [blast, look, paint]() -> GameObject& {
                          GameObject& root = GameObject::create("Grenade");
                          root.addComponent<engine::SphereCollider>().radius = kGrenadeRadius;
                          auto& body = root.addComponent<engine::Rigidbody>();
                          body.mass = kGrenadeMass;
                          body.angularDrag = 0.5f;  // rolls to a stop rather than spinning on
                          root.addComponent<grenade>().explosion = blast;
                          root.addComponent<engine::MeshRenderer>(look, paint);
                          return root;
                        }};
}

// No script, explosion or starting velocity is set here, so flight and detonation have to come
// from the code that spawns the rocket. Its mass is five times the grenade's (2.0 against 0.4),
// which matters to any force applied to it.
engine::Prefab rocketTemplate() {
  auto look = rocketMesh();
  auto paint = engine::Material::make(Vec4(1.0f));
  return engine::Prefab{"Rocket", [look, paint]() -> GameObject& {
                          GameObject& root = GameObject::create("Rocket");
                          root.addComponent<engine::BoxCollider>().size = kRocketSize;
                          root.addComponent<engine::Rigidbody>().mass = kRocketMass;
                          root.addComponent<engine::MeshRenderer>(look, paint);
                          return root;
                        }};
}

}  // namespace game
