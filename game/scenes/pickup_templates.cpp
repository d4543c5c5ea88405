/*
 * Makes pickup prefabs, each holding a function that builds a fresh object tree whenever a copy is
 * wanted. The trees share one plan: a fixed root takes the trigger, handler, sound and shadow, a
 * raised child takes the spinner, and the visible parts hang under that child, so the model turns
 * while the trigger stays still. Paints and the gun mesh are made outside the function and
 * captured by it, so copies share them.
 */
#include "game/scenes/pickup_templates.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/cash_rotating.h"
#include "game/gameplay/local_rotate.h"
#include "game/gameplay/medi_kit_rotation.h"
#include "game/gameplay/pick_up_handler.h"
#include "game/quality/ground_shadow.h"
#include "game/scenes/art_meshes.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// A volume a little wider than the player's capsule and reaching its waist, so walking over the
// model takes it whatever the model's size.
const Vec3 kVolume{1.2f, 1.4f, 1.2f};
constexpr float kModelHeight = 0.45f;  // the model floats at about knee height, easy to spot
constexpr float kShadowRadius = 0.35f;  // the blob on the ground under it shows that it floats

// Builds the root the templates start from. Only the handler's type is set here; a template that
// needs more, such as a gun's index, sets it on the returned root, so the handler must stay on
// this object.
GameObject& volume(const std::string& name, PickUpType type) {
  GameObject& root = GameObject::create(name);
  root.setLayer(engine::Layers::nameToLayer("Ignore Raycast"));
  auto& trigger = root.addComponent<engine::BoxCollider>();
  trigger.size = kVolume;
  // Half of the 1.4 height puts the centre at 0.7, so the box spans 0 to 1.4 above the root.
  trigger.center = {0.0f, kVolume.y / 2, 0.0f};  // the pickup stands on the point it is placed at
  trigger.isTrigger = true;
  root.addComponent<PickUpHandler>().Type = type;
  root.addComponent<engine::AudioSource>().setClip(engine::AudioClip::load("gun_ready"));
  // On the root rather than the model, so it neither spins nor rises with it.
  root.addComponent<GroundShadow>().radius = kShadowRadius;
  return root;
}

/// A shaped part of a model: a mesh at `at` in its parent, scaled.
GameObject& shape(const std::string& name, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                  const std::shared_ptr<engine::Material>& paint, const Vec3& at, const Vec3& scale) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  o.addComponent<engine::MeshRenderer>(std::move(mesh), paint);
  return o;
}

using Paint = std::shared_ptr<engine::Material>;

// The scale doubles as the part's width, height and depth, since the cube mesh is one unit wide.
GameObject& cube(const std::string& name, engine::Transform& parent, const Paint& paint, const Vec3& at, const Vec3& scale) {
  return shape(name, parent, engine::primitiveMesh(engine::Primitive::Cube), paint, at, scale);
}

/// The model's pivot, which its spinner turns.
engine::Transform& pivot(GameObject& root) {
  // Parts are placed relative to this point, 0.45 above the root, so a part at zero turns on the
  // spot.
  GameObject& model = GameObject::create("Model", &root.transform());
  model.transform().setLocalPosition({0.0f, kModelHeight, 0.0f});
  return model.transform();
}

const Vec4 kAmmoOlive{0.3f, 0.34f, 0.2f, 1};
const Vec4 kKitWhite{0.92f, 0.92f, 0.9f, 1};
const Vec4 kCrossRed{0.85f, 0.1f, 0.1f, 1};
const Vec4 kNoteGreen{0.35f, 0.62f, 0.3f, 1};
const Vec4 kBandPaper{0.9f, 0.85f, 0.6f, 1};

}  // namespace

// Each template makes its paints once; every copy shares them, so drops draw with the rest.
engine::Prefab gunPickup(int index, std::string_view model) {
  const std::string name = "GunPickup" + std::to_string(index);
  const Paint gun = engine::Material::make(Vec4(1.0f)), box = engine::Material::make(kAmmoOlive);
  // Looked up once per template, not per copy; a null result is kept and picks the case below.
  std::shared_ptr<engine::Mesh> mesh = gunModelMesh(model);
  // Captured by value, because the function runs long after this call has returned; the shared
  // pointers keep the mesh and paints alive until then.
  return engine::Prefab{name, [name, index, mesh, gun, box]() -> GameObject& {
                          GameObject& root = volume(name, PickUpType::Guns);
                          root.getComponent<PickUpHandler>()->Index = index;
                          engine::Transform& spin = pivot(root);
                          spin.gameObject().addComponent<LocalRotate>();
                          if (mesh) {
                            shape("Gun", spin, mesh, gun, Vec3(0.0f), Vec3(1.5f));
                          } else {
                            cube("Case", spin, box, Vec3(0.0f), {0.25f, 0.15f, 0.8f});
                          }
                          return root;
                        }};
}

engine::Prefab ammoPickup() {
  const Paint box = engine::Material::make(kAmmoOlive), lid = engine::Material::make({0.2f, 0.22f, 0.14f, 1});
  return engine::Prefab{"AmmoPickup", [box, lid]() -> GameObject& {
                          GameObject& root = volume("AmmoPickup", PickUpType::Guns);
                          // Shares the Guns type with gunPickup; this flag, not an index, sets it
                          // apart.
                          root.getComponent<PickUpHandler>()->AnyGun = true;
                          engine::Transform& spin = pivot(root);
                          spin.gameObject().addComponent<LocalRotate>();
                          cube("Box", spin, box, Vec3(0.0f), {0.45f, 0.3f, 0.3f});
                          // The box's top is at 0.3 / 2 = 0.15 and the lid spans 0.14 to 0.18, so
                          // it sinks in slightly and leaves no gap. It is also 0.02 wider and
                          // deeper, which gives a 0.01 rim all round.
                          cube("Lid", spin, lid, {0.0f, 0.16f, 0.0f}, {0.47f, 0.04f, 0.32f});
                          return root;
                        }};
}

engine::Prefab healthPickup() {
  const Paint kit = engine::Material::make(kKitWhite), cross = engine::Material::make(kCrossRed);
  return engine::Prefab{"HealthPickup", [kit, cross]() -> GameObject& {
                          GameObject& root = volume("HealthPickup", PickUpType::Health);
                          engine::Transform& spin = pivot(root);
                          spin.gameObject().addComponent<MediKitRotation>();
                          cube("Kit", spin, kit, Vec3(0.0f), {0.45f, 0.35f, 0.2f});
                          for (float side : {-1.0f, 1.0f}) {  // the red cross on both faces
                            // The kit is 0.2 deep, so its faces lie at 0.1 either way. A bar 0.01
                            // thick centred at 0.105 spans 0.1 to 0.11 and rests on the face
                            // instead of being buried in it.
                            const float z = side * 0.105f;
                            // Both bars lie at the same depth and overlap in the middle, which
                            // doesn't show because they share one paint.
                            cube("CrossUp", spin, cross, {0.0f, 0.0f, z}, {0.08f, 0.24f, 0.01f});
                            cube("CrossAcross", spin, cross, {0.0f, 0.0f, z}, {0.24f, 0.08f, 0.01f});
                          }
                          return root;
                        }};
}

engine::Prefab cashPickup() {
  const Paint notes = engine::Material::make(kNoteGreen), band = engine::Material::make(kBandPaper);
  return engine::Prefab{"CashPickup", [notes, band]() -> GameObject& {
                          GameObject& root = volume("CashPickup", PickUpType::CashReward);
                          engine::Transform& spin = pivot(root);
                          spin.gameObject().addComponent<CashRotating>();
                          cube("Notes", spin, notes, Vec3(0.0f), {0.4f, 0.2f, 0.22f});
                          // Slightly taller and deeper than the notes, 0.21 against 0.2 and 0.23
                          // against 0.22, so it stands 0.005 proud on each side. Equal sizes would
                          // put the surfaces in the same plane and make them flicker.
                          cube("Band", spin, band, Vec3(0.0f), {0.08f, 0.21f, 0.23f});
                          return root;
                        }};
}

const std::vector<engine::Prefab>& enemyDrops() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold it. Gun pickups are not in the list.
  static const std::vector<engine::Prefab> drops{ammoPickup(), healthPickup(), cashPickup()};
  return drops;
}

}  // namespace game
