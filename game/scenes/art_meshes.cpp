#include "game/scenes/art_meshes.h"

#include "engine/render/mesh_builder.h"

namespace game {
namespace {

using engine::angleAxis;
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

}  // namespace game
