#include "game/scenes/art_meshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/mesh_builder.h"

namespace game {
namespace {

using engine::angleAxis;
using engine::kForward;
using engine::kIdentity;
using engine::kRight;
using engine::kUp;
using engine::MeshBuilder;
using engine::Quat;

Vec4 shade(const Vec4& c, float f) { return {Vec3(c) * f, c.a}; }

const Quat kAlongZ = angleAxis(90.0f, kRight);  // turns a Y-axis cylinder onto +Z

}  // namespace

std::shared_ptr<engine::Mesh> crateMesh(const Vec4& wood) {
  MeshBuilder b;
  b.box({0, 0.5f, 0}, Vec3(0.96f), wood);
  // Darker slats round every edge read as a crate even without a texture.
  const Vec4 slat = shade(wood, 0.7f);
  for (float y : {0.02f, 0.98f})
    for (float s : {-1.0f, 1.0f}) {
      b.box({0, y, s * 0.49f}, {1.0f, 0.06f, 0.04f}, slat);
      b.box({s * 0.49f, y, 0}, {0.04f, 0.06f, 1.0f}, slat);
    }
  for (float x : {-0.49f, 0.49f})
    for (float z : {-0.49f, 0.49f}) b.box({x, 0.5f, z}, {0.06f, 1.0f, 0.06f}, slat);
  return b.build();
}

std::shared_ptr<engine::Mesh> barrelMesh(const Vec4& paint) {
  MeshBuilder b;
  b.cylinder({0, 0.45f, 0}, 0.3f, 0.9f, paint, kIdentity, 12);
  for (float y : {0.2f, 0.7f}) b.cylinder({0, y, 0}, 0.31f, 0.04f, shade(paint, 0.6f), kIdentity, 12);
  return b.build();
}

std::shared_ptr<engine::Mesh> containerMesh(const Vec4& paint) {
  const Vec3 size{2.44f, 2.59f, 6.06f};
  MeshBuilder b;
  b.box({0, size.y * 0.5f, 0}, size, paint);
  const Vec4 rib = shade(paint, 0.8f);
  for (int i = 0; i < 12; ++i) {
    const float z = -size.z * 0.5f + 0.3f + static_cast<float>(i) * (size.z - 0.6f) / 11.0f;
    for (float s : {-1.0f, 1.0f}) b.box({s * (size.x * 0.5f + 0.02f), size.y * 0.5f, z}, {0.05f, size.y * 0.9f, 0.12f}, rib);
  }
  b.box({0, size.y * 0.5f, size.z * 0.5f + 0.02f}, {size.x * 0.95f, size.y * 0.95f, 0.05f}, shade(paint, 0.9f));
  return b.build();
}

std::shared_ptr<engine::Mesh> humanoidMesh(const HumanoidLook& look) {
  const float s = look.height / 1.8f;  // parts are laid out for a 1.8 m figure
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    b.box(Vec3(side * 0.11f, 0.05f, 0.03f) * s, Vec3(0.16f, 0.1f, 0.28f) * s, look.boots);
    b.box(Vec3(side * 0.11f, 0.5f, 0) * s, Vec3(0.17f, 0.8f, 0.2f) * s, look.trousers);
    b.capsule(Vec3(side * 0.33f, 1.2f, 0) * s, 0.065f * s, 0.62f * s, look.shirt, kIdentity, 8);
    b.box(Vec3(side * 0.33f, 0.86f, 0) * s, Vec3(0.09f, 0.1f, 0.09f) * s, look.skin);
  }
  b.box(Vec3(0, 1.2f, 0) * s, Vec3(0.5f, 0.62f, 0.26f) * s, look.shirt);
  b.box(Vec3(0, 1.55f, 0) * s, Vec3(0.1f, 0.08f, 0.1f) * s, look.skin);
  b.sphere(Vec3(0, 1.68f, 0) * s, 0.12f * s, look.skin, 10, 6);
  if (look.helmet) b.sphere(Vec3(0, 1.72f, -0.01f) * s, 0.135f * s, shade(look.shirt, 0.8f), 10, 4);
  return b.build();
}

Vec3 gunMuzzle(const GunLook& look) { return {0, 0.06f, look.length}; }

std::shared_ptr<engine::Mesh> gunMesh(const GunLook& look) {
  MeshBuilder b;
  const float receiver = look.length * 0.45f;
  b.box({0, 0.05f, receiver * 0.5f - 0.05f}, {0.05f, 0.08f, receiver}, look.body);
  b.cylinder({0, 0.06f, receiver + (look.length - receiver) * 0.5f - 0.05f}, 0.012f, look.length - receiver + 0.1f,
             look.body, kAlongZ, 8);
  b.box({0, -0.04f, 0.0f}, {0.035f, 0.11f, 0.05f}, look.furniture, angleAxis(-15.0f, kRight));  // grip
  b.box({0, -0.03f, receiver * 0.6f}, {0.03f, 0.12f, 0.06f}, look.body, angleAxis(10.0f, kRight));  // magazine
  b.box({0, 0.04f, receiver + 0.08f}, {0.045f, 0.05f, 0.18f}, look.furniture);  // handguard
  if (look.stock) b.box({0, 0.02f, -0.17f}, {0.04f, 0.09f, 0.24f}, look.furniture);
  if (look.scope) b.cylinder({0, 0.12f, receiver * 0.45f}, 0.02f, 0.2f, look.body, kAlongZ, 10);
  else b.box({0, 0.1f, receiver * 0.4f}, {0.01f, 0.02f, 0.02f}, look.body);
  return b.build();
}

namespace {

// Gun colours: blued steel, black polymer, walnut, olive drab.
const Vec4 kSteel{0.16f, 0.16f, 0.18f, 1.0f};
const Vec4 kPolymer{0.07f, 0.07f, 0.08f, 1.0f};
const Vec4 kWalnut{0.45f, 0.27f, 0.13f, 1.0f};
const Vec4 kOlive{0.3f, 0.34f, 0.2f, 1.0f};
const Vec4 kBrass{0.78f, 0.6f, 0.22f, 1.0f};
const Vec4 kShellRed{0.7f, 0.1f, 0.08f, 1.0f};

/// A barrel of `radius` along +Z from `fromZ` to `toZ` at height `y` (and side `x`).
void barrel(MeshBuilder& b, float x, float y, float fromZ, float toZ, float radius, const Vec4& colour,
            int segments = 8) {
  b.cylinder({x, y, (fromZ + toZ) * 0.5f}, radius, toZ - fromZ, colour, kAlongZ, segments);
}

/// A gun model being built: the fixed body, and apart from it whatever its behaviour moves or hides.
struct PartBuilders {
  MeshBuilder body, magazine, barrels, cartridge, handShell;
  Vec3 barrelsAt{0.0f}, handShellAt{0.0f};
  std::vector<Vec3> belt, ejectionPorts;
};

void pistolParts(PartBuilders& p, float x) {
  MeshBuilder& b = p.body;
  b.box({x, 0.05f, 0.06f}, {0.035f, 0.04f, 0.22f}, kSteel);                                 // slide
  b.box({x, 0.022f, 0.05f}, {0.032f, 0.02f, 0.18f}, kPolymer);                              // frame
  b.box({x, -0.035f, -0.005f}, {0.032f, 0.11f, 0.045f}, kPolymer, angleAxis(18.0f, kRight));  // grip
  b.box({x, -0.005f, 0.045f}, {0.008f, 0.03f, 0.05f}, kPolymer);                            // trigger guard
  b.box({x, 0.075f, 0.15f}, {0.006f, 0.012f, 0.01f}, kSteel);                               // front sight
  p.magazine.box({x, -0.09f, -0.022f}, {0.034f, 0.014f, 0.05f}, kSteel, angleAxis(18.0f, kRight));  // base plate
  p.ejectionPorts.push_back({x + 0.02f, 0.06f, 0.08f});
}

void pistolModel(PartBuilders& p) { pistolParts(p, 0.0f); }

/// Two pistols held apart, one for each hand: twice as wide as any other gun.
void akimboModel(PartBuilders& p) {
  for (float x : {-0.18f, 0.18f}) pistolParts(p, x);
}

/// A stubby assault rifle: curved magazine, carry handle, short barrel, solid stock.
void rifleModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  b.box({0, 0.05f, 0.1f}, {0.05f, 0.08f, 0.34f}, kSteel);                                     // receiver
  barrel(b, 0, 0.06f, 0.25f, 0.68f, 0.012f, kSteel);
  b.box({0, 0.055f, 0.36f}, {0.055f, 0.06f, 0.2f}, kPolymer);                                 // handguard
  b.box({0, -0.04f, 0.0f}, {0.035f, 0.11f, 0.05f}, kPolymer, angleAxis(15.0f, kRight));       // grip
  p.magazine.box({0, -0.04f, 0.13f}, {0.03f, 0.1f, 0.06f}, kSteel, angleAxis(12.0f, kRight))   // magazine,
      .box({0, -0.12f, 0.16f}, {0.03f, 0.08f, 0.055f}, kSteel, angleAxis(28.0f, kRight));      // curved
  b.box({0, 0.115f, 0.08f}, {0.02f, 0.03f, 0.16f}, kSteel);                                   // carry handle
  b.box({0, 0.03f, -0.2f}, {0.045f, 0.09f, 0.26f}, kPolymer);                                 // stock
  p.ejectionPorts.push_back({0.03f, 0.07f, 0.1f});
}

/// A long bolt-action rifle: walnut stock, big scope, bolt handle, the longest barrel.
void sniperModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  b.box({0, 0.05f, 0.12f}, {0.045f, 0.06f, 0.3f}, kSteel);                                    // receiver
  barrel(b, 0, 0.06f, 0.26f, 1.05f, 0.011f, kSteel);
  b.box({0, 0.02f, 0.05f}, {0.05f, 0.07f, 0.7f}, kWalnut);                                    // fore-end
  b.box({0, 0.0f, -0.24f}, {0.05f, 0.12f, 0.3f}, kWalnut, angleAxis(-6.0f, kRight));           // butt
  b.box({0, -0.05f, -0.02f}, {0.035f, 0.1f, 0.045f}, kWalnut, angleAxis(20.0f, kRight));      // grip
  barrel(b, 0, 0.13f, -0.02f, 0.26f, 0.024f, kPolymer, 10);                                   // scope tube
  barrel(b, 0, 0.13f, 0.2f, 0.3f, 0.034f, kPolymer, 10);                                      // objective bell
  for (float z : {0.04f, 0.2f}) b.box({0, 0.1f, z}, {0.02f, 0.04f, 0.02f}, kSteel);           // scope rings
  b.sphere({0.05f, 0.06f, 0.0f}, 0.014f, kSteel, 8, 6);                                       // bolt handle
  p.magazine.box({0, -0.025f, 0.12f}, {0.03f, 0.05f, 0.08f}, kSteel);                          // box magazine
  p.ejectionPorts.push_back({0.03f, 0.07f, 0.12f});
}

/// A pump shotgun: two stacked tubes, a walnut pump under them, no magazine; a red shell in the hand
/// while it loads.
void shotgunModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  b.box({0, 0.05f, 0.08f}, {0.05f, 0.07f, 0.24f}, kSteel);                                    // receiver
  barrel(b, 0, 0.07f, 0.2f, 0.85f, 0.018f, kSteel);
  barrel(b, 0, 0.035f, 0.2f, 0.78f, 0.015f, kSteel);                                          // magazine tube
  b.box({0, 0.03f, 0.5f}, {0.055f, 0.05f, 0.2f}, kWalnut);                                    // pump
  b.box({0, -0.04f, -0.01f}, {0.035f, 0.1f, 0.05f}, kWalnut, angleAxis(20.0f, kRight));       // grip
  b.box({0, 0.0f, -0.22f}, {0.05f, 0.12f, 0.3f}, kWalnut, angleAxis(-8.0f, kRight));           // stock
  b.box({0, 0.095f, 0.84f}, {0.008f, 0.01f, 0.01f}, kBrass);                                  // bead sight
  barrel(p.handShell, 0, 0, -0.03f, 0.02f, 0.011f, kShellRed, 8);
  barrel(p.handShell, 0, 0, 0.02f, 0.03f, 0.012f, kBrass, 8);
  p.handShellAt = {0.0f, -0.01f, 0.12f};  // under the loading port
  p.ejectionPorts.push_back({0.035f, 0.07f, 0.1f});
}

/// A belt-fed machine gun: heavy receiver, cooling shroud, ammunition box with its belt, a bipod.
void machinegunModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  b.box({0, 0.05f, 0.12f}, {0.07f, 0.1f, 0.4f}, kOlive);                                      // receiver
  barrel(b, 0, 0.06f, 0.3f, 0.95f, 0.014f, kSteel);
  barrel(b, 0, 0.06f, 0.3f, 0.7f, 0.03f, kPolymer, 10);                                       // shroud
  p.magazine.box({0.0f, -0.06f, 0.18f}, {0.11f, 0.12f, 0.14f}, kOlive);                       // ammunition box
  // The last eight rounds of the belt, from the feed tray down to the box.
  p.cartridge.box({0, 0, 0}, {0.05f, 0.012f, 0.012f}, kBrass).box({-0.03f, 0, 0}, {0.012f, 0.01f, 0.01f}, kSteel);
  for (int i = 0; i < 8; ++i) p.belt.push_back({0.075f, 0.06f - 0.012f * static_cast<float>(i), 0.16f + 0.003f * static_cast<float>(i)});
  b.box({0, -0.05f, 0.0f}, {0.04f, 0.11f, 0.05f}, kPolymer, angleAxis(15.0f, kRight));        // grip
  b.box({0, 0.03f, -0.22f}, {0.05f, 0.1f, 0.28f}, kPolymer);                                  // stock
  b.box({0, 0.125f, 0.15f}, {0.02f, 0.05f, 0.1f}, kSteel);                                    // carry handle
  for (float side : {-1.0f, 1.0f})                                                            // bipod legs
    b.cylinder({side * 0.04f, -0.05f, 0.72f}, 0.006f, 0.22f, kSteel, angleAxis(side * 22.0f, kForward), 6);
  p.ejectionPorts.push_back({-0.04f, 0.04f, 0.15f});  // casings fall out of the left side, away from the belt
}

/// The minigun's six barrels round its axis (they spin as one), a drum housing behind them, a top
/// handle and a feed box.
void minigunModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  constexpr float kRing = 0.04f;
  p.barrelsAt = {0.0f, 0.06f, 0.0f};
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * static_cast<float>(i));
    barrel(p.barrels, kRing * std::cos(a), kRing * std::sin(a), 0.22f, 0.9f, 0.011f, kSteel, 6);
  }
  for (float z : {0.5f, 0.85f}) barrel(p.barrels, 0, 0, z - 0.015f, z + 0.015f, kRing + 0.015f, kPolymer, 12);  // clamps
  barrel(b, 0, 0.06f, -0.12f, 0.24f, 0.07f, kPolymer, 12);                                    // drum housing
  b.box({0, 0.16f, 0.06f}, {0.025f, 0.03f, 0.22f}, kSteel);                                   // carry handle
  b.box({0, -0.06f, -0.04f}, {0.035f, 0.1f, 0.05f}, kPolymer, angleAxis(15.0f, kRight));      // grip
  p.magazine.box({0.09f, -0.02f, 0.05f}, {0.1f, 0.12f, 0.16f}, kOlive);                        // feed box
  p.ejectionPorts.push_back({-0.07f, 0.02f, 0.1f});
}

/// A shoulder rocket launcher: a fat olive tube with a warhead poking out of its front (the warhead
/// is its load: it goes with the shot and comes back with the reload).
void rpgModel(PartBuilders& p) {
  MeshBuilder& b = p.body;
  barrel(b, 0, 0.08f, -0.4f, 0.62f, 0.045f, kOlive, 12);                                      // tube
  barrel(b, 0, 0.08f, -0.44f, -0.36f, 0.06f, kOlive, 12);                                     // rear flare
  barrel(p.magazine, 0, 0.08f, 0.6f, 0.74f, 0.055f, kOlive, 12);                              // warhead body
  p.magazine.sphere({0, 0.08f, 0.74f}, 0.055f, kSteel, 10, 6);                                // warhead nose
  for (float z : {0.0f, 0.24f})
    b.box({0, -0.02f, z}, {0.035f, 0.11f, 0.045f}, kPolymer, angleAxis(12.0f, kRight));       // grips
  b.box({-0.05f, 0.13f, 0.2f}, {0.02f, 0.06f, 0.08f}, kPolymer);                              // sight
}

struct GunModel {
  std::string_view name;
  void (*build)(PartBuilders&);
  std::vector<Vec3> muzzles;
};

const std::vector<GunModel>& gunModels() {
  static const std::vector<GunModel> models = {
      {"pistol", pistolModel, {{0, 0.05f, 0.17f}}},
      {"rifle", rifleModel, {{0, 0.06f, 0.68f}}},
      {"shotgun", shotgunModel, {{0, 0.07f, 0.85f}}},
      {"akimbo", akimboModel, {{-0.18f, 0.05f, 0.17f}, {0.18f, 0.05f, 0.17f}}},
      {"sniper", sniperModel, {{0, 0.06f, 1.05f}}},
      {"machinegun", machinegunModel, {{0, 0.06f, 0.95f}}},
      {"minigun", minigunModel, {{0, 0.06f, 0.9f}}},
      {"rpg", rpgModel, {{0, 0.08f, 0.8f}}},
  };
  return models;
}

const GunModel* findGunModel(std::string_view name) {
  for (const GunModel& m : gunModels())
    if (m.name == name) return &m;
  return nullptr;
}

std::shared_ptr<engine::Mesh> builtOrNull(const MeshBuilder& b) { return b.vertexCount() ? b.build() : nullptr; }

}  // namespace

const std::vector<std::string_view>& gunModelNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const GunModel& m : gunModels()) n.push_back(m.name);
    return n;
  }();
  return names;
}

std::optional<GunModelParts> gunModelParts(std::string_view name) {
  const GunModel* m = findGunModel(name);
  if (!m) return std::nullopt;
  PartBuilders p;
  m->build(p);
  GunModelParts out;
  out.body = p.body.build();
  out.magazine = builtOrNull(p.magazine);
  out.barrels = builtOrNull(p.barrels);
  out.barrelsAt = p.barrelsAt;
  out.cartridge = builtOrNull(p.cartridge);
  out.belt = p.belt;
  out.handShell = builtOrNull(p.handShell);
  out.handShellAt = p.handShellAt;
  out.ejectionPorts = p.ejectionPorts;
  return out;
}

std::shared_ptr<engine::Mesh> gunModelMesh(std::string_view name) {
  const std::optional<GunModelParts> parts = gunModelParts(name);
  if (!parts) return nullptr;
  // The gun as it is carried: the body with its load; the hand-held shell is in the hand, not the gun.
  MeshBuilder b;
  b.mesh(*parts->body, engine::Mat4(1.0f));
  if (parts->magazine) b.mesh(*parts->magazine, engine::Mat4(1.0f));
  if (parts->barrels) b.mesh(*parts->barrels, glm::translate(engine::Mat4(1.0f), parts->barrelsAt));
  for (const Vec3& at : parts->belt) b.mesh(*parts->cartridge, glm::translate(engine::Mat4(1.0f), at));
  return b.build();
}

std::vector<Vec3> gunModelMuzzles(std::string_view name) {
  const GunModel* m = findGunModel(name);
  return m ? m->muzzles : std::vector<Vec3>{};
}

std::shared_ptr<engine::Mesh> armsMesh(const Vec4& sleeve, const Vec4& skin) {
  MeshBuilder b;
  // Right arm holds the grip, the left one reaches for the handguard.
  const Quat right = angleAxis(-70.0f, kRight) * angleAxis(12.0f, kUp);
  const Quat left = angleAxis(-80.0f, kRight) * angleAxis(-25.0f, kUp);
  b.capsule({0.1f, -0.12f, -0.12f}, 0.045f, 0.38f, sleeve, right, 10);
  b.sphere({0.02f, -0.04f, 0.0f}, 0.04f, skin, 8, 6);
  b.capsule({-0.12f, -0.1f, 0.12f}, 0.042f, 0.42f, sleeve, left, 10);
  b.sphere({-0.01f, 0.0f, 0.3f}, 0.038f, skin, 8, 6);
  return b.build();
}

std::shared_ptr<engine::Mesh> grenadeMesh() {
  MeshBuilder b;
  b.sphere({0, 0, 0}, 0.045f, kOlive, 10, 8);
  b.cylinder({0, 0.05f, 0}, 0.014f, 0.025f, kSteel, kIdentity, 8);               // fuse head
  b.box({0.018f, 0.02f, 0}, {0.008f, 0.06f, 0.016f}, kSteel, angleAxis(-12.0f, kForward));  // lever
  b.cylinder({-0.02f, 0.055f, 0}, 0.012f, 0.003f, kSteel, angleAxis(90.0f, kForward), 8);  // pin ring
  return b.build();
}

std::shared_ptr<engine::Mesh> rocketMesh() {
  MeshBuilder b;
  barrel(b, 0, 0, -0.05f, 0.14f, 0.055f, kOlive, 12);   // warhead body
  b.sphere({0, 0, 0.14f}, 0.055f, kSteel, 10, 6);      // nose
  barrel(b, 0, 0, -0.3f, -0.05f, 0.02f, kSteel, 8);     // motor
  for (int i = 0; i < 4; ++i)
    b.box({0, 0, -0.27f}, {0.11f, 0.004f, 0.05f}, kOlive, angleAxis(45.0f * static_cast<float>(i), kForward));  // fins
  return b.build();
}

std::shared_ptr<engine::Mesh> knifeMesh() {
  MeshBuilder b;
  b.box({0, 0, 0}, {0.025f, 0.03f, 0.11f}, kPolymer);                      // grip
  b.box({0, 0, 0.06f}, {0.06f, 0.012f, 0.012f}, kSteel);                    // guard
  b.box({0, 0.004f, 0.15f}, {0.004f, 0.028f, 0.17f}, {0.7f, 0.72f, 0.75f, 1.0f});  // blade
  b.box({0, -0.004f, 0.24f}, {0.004f, 0.014f, 0.02f}, {0.7f, 0.72f, 0.75f, 1.0f}, angleAxis(30.0f, kRight));  // point
  return b.build();
}

std::shared_ptr<engine::Mesh> handMesh(const Vec4& sleeve, const Vec4& skin) {
  MeshBuilder b;
  b.capsule({0.06f, -0.1f, -0.2f}, 0.045f, 0.4f, sleeve, angleAxis(-65.0f, kRight) * angleAxis(15.0f, kUp), 10);
  b.sphere({0.0f, -0.01f, -0.02f}, 0.045f, skin, 8, 6);
  return b.build();
}

std::shared_ptr<engine::Mesh> muzzleFlashMesh(const Vec4& colour) {
  MeshBuilder b;
  // Quads face one way only: each petal is doubled back to back so the flash shows from any side.
  for (float roll : {0.0f, 45.0f})
    for (float flip : {0.0f, 180.0f}) b.quad({0, 0, 0}, {1.0f, 0.25f}, colour, angleAxis(roll, kForward) * angleAxis(flip, kUp));
  for (float roll : {0.0f, 90.0f})
    for (float flip : {90.0f, -90.0f})
      b.quad({0, 0, 0.35f}, {0.7f, 0.3f}, colour, angleAxis(roll, kForward) * angleAxis(flip, kUp));
  return b.build();
}

}  // namespace game
