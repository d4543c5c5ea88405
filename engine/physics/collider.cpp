/*
 * Gives each collider its place, bounds and triangles, and enters it in or takes it out of the
 * physics world. For triangles, appendWorldTriangles calls the shape's appendLocalTriangles, which
 * bakes scale into the vertices, then moves them by shapePose, so the pose needs only rotation and
 * position. Boxes and round shapes work out their bounds directly from the same dimensions, while
 * meshes fall back on the bounds of their triangles. The character controller's capsule uses the
 * same helpers but reads neither the object's scale nor its rotation.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

constexpr float kMinScale = 1e-4f;
constexpr int kRingSegments = 12;  // tessellation of round shapes for the navigation bake
constexpr int kCapRings = 3;

/// Appends a triangle, swapped if needed so that its normal points away from `inside`.
void addOutward(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
  // Swapping b and c reverses the normal, so callers may pass corners in either order as long as
  // `inside` lies behind the face.
  Vec3 n = glm::cross(b - a, c - a);
  bool flip = glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f;
  out.push_back(a);
  out.push_back(flip ? c : b);
  out.push_back(flip ? b : c);
}

Vec3 onCircle(float angle, float r, float y) { return {std::cos(angle) * r, y, std::sin(angle) * r}; }

/// A capsule around the Y axis: `half` is the half length of the straight part (0 for a sphere).
void appendCapsule(std::vector<Vec3>& out, float r, float half) {
  // Rings from the bottom pole to the top pole; each ring is (radius, height).
  std::vector<Vec2> rings;
  // Bottom cap in 30 degree steps from pole to equator. With r 0.5 and half 0.5 the rings are (0,
  // -1), (0.25, -0.933), (0.433, -0.75) and (0.5, -0.5).
  for (int i = 0; i <= kCapRings; ++i) {
    float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 2 * float(i) / kCapRings;
    rings.push_back({std::cos(a) * r, std::sin(a) * r - half});
  }
  // The top cap starts with its own equator ring, so the band between the two equators becomes the
  // straight side.
  for (int i = 0; i <= kCapRings; ++i) {
    float a = std::numbers::pi_v<float> / 2 * float(i) / kCapRings;
    rings.push_back({std::cos(a) * r, std::sin(a) * r + half});
  }
  const float step = 2 * std::numbers::pi_v<float> / kRingSegments;
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    Vec2 lo = rings[i], hi = rings[i + 1];
    if (glm::length(hi - lo) < 1e-7f) continue;  // the doubled equator of a sphere
    // The nearest point on the core segment: a cap's centre for cap bands, the middle for the
    // straight side.
    Vec3 inside{0.0f, std::clamp((lo.y + hi.y) * 0.5f, -half, half), 0.0f};
    for (int s = 0; s < kRingSegments; ++s) {
      float a0 = step * float(s), a1 = step * float(s + 1);
      Vec3 p00 = onCircle(a0, lo.x, lo.y), p01 = onCircle(a1, lo.x, lo.y);
      Vec3 p10 = onCircle(a0, hi.x, hi.y), p11 = onCircle(a1, hi.x, hi.y);
      // At a pole one ring shrinks to a point and half of each quad has no area, so that triangle
      // is left out.
      if (lo.x > 1e-6f) addOutward(out, p00, p01, p11, inside);
      if (hi.x > 1e-6f) addOutward(out, p00, p11, p10, inside);
    }
  }
}

/// Rotation that takes the Y axis onto axis 0 (X), 1 (Y) or 2 (Z).
Quat axisRotation(int axis) {
  if (axis == 0) return angleAxis(-90.0f, {0, 0, 1});
  if (axis == 2) return angleAxis(90.0f, {1, 0, 0});
  return kIdentity;
}

Bounds rotatedBox(const Vec3& center, const Quat& rotation, const Vec3& half) {
  glm::mat3 m = glm::mat3_cast(rotation);
  Vec3 e{0.0f};
  // Adds up how far each turned half axis reaches along the world axes. A box with half extents of
  // 1 turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 in X and Z.
  for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * half[i];
  return {center, e};
}

Bounds segmentBounds(const Vec3& a, const Vec3& b, float r) {
  return Bounds::fromMinMax(glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r));
}

}  // namespace

// ---- Collider ------------------------------------------------------------------------------------

Collider::~Collider() {
  // The derived shape is already destroyed here, so virtual calls on this object no longer reach
  // its overrides.
  if (proxy_) proxy_->world->removeCollider(*this);
}

bool Collider::isStatic() const {
  // Enabled state is not checked here, unlike in attachedRigidbody: a collider under a disabled
  // Rigidbody is not static, yet that body is not returned as attached.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (o.getComponent<Rigidbody>() || o.getComponent<CharacterController>()) return false;
  }
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  // Walked for every moved child collider each step: no list is built on the way.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  if (auto* w = PhysicsWorld::of(*this)) w->addCollider(*this);
}

void Collider::onDisable() {
  // Leaves through the world stored in the proxy instead of looking one up again as onEnable does.
  if (proxy_) proxy_->world->removeCollider(*this);
}

Vec3 Collider::shapeScale() const { return glm::max(glm::abs(transform().lossyScale()), Vec3(kMinScale)); }

void Collider::shapePose(Vec3& position, Quat& rotation) const {
  position = transform().transformPoint(center);
  rotation = transform().rotation();
}

void Collider::appendWorldTriangles(std::vector<Vec3>& out) const {
  // `out` may already hold other colliders' triangles, so only those from `first` on are posed.
  size_t first = out.size();
  appendLocalTriangles(out);
  Vec3 p;
  Quat q;
  shapePose(p, q);
  for (size_t i = first; i < out.size(); ++i) out[i] = p + q * out[i];
}

// Round shapes override this because their flat facets lie inside the true surface and could give
// too small a box. With no triangles the result is a box of zero size at the shape's position.
Bounds Collider::worldBounds() const {
  std::vector<Vec3> tris;
  appendWorldTriangles(tris);
  if (tris.empty()) {
    Vec3 p;
    Quat q;
    shapePose(p, q);
    return {p, Vec3(0.0f)};
  }
  Vec3 lo = tris[0], hi = tris[0];
  for (const Vec3& v : tris) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds::fromMinMax(lo, hi);
}

// ---- shapes --------------------------------------------------------------------------------------

void BoxCollider::appendLocalTriangles(std::vector<Vec3>& out) const {
  Vec3 h = glm::abs(size) * shapeScale() * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      Vec3 corner[4];
      // Corners run around the face, so 0-1-2 and 0-2-3 split it along one diagonal; addOutward
      // settles the winding for both sides.
      for (int k = 0; k < 4; ++k) {
        corner[k][axis] = side * h[axis];
        corner[k][u] = (k == 1 || k == 2) ? h[u] : -h[u];
        corner[k][v] = (k >= 2) ? h[v] : -h[v];
      }
      addOutward(out, corner[0], corner[1], corner[2], Vec3(0.0f));
      addOutward(out, corner[0], corner[2], corner[3], Vec3(0.0f));
    }
  }
}

Bounds BoxCollider::worldBounds() const {
  Vec3 p;
  Quat q;
  shapePose(p, q);
  return rotatedBox(p, q, glm::abs(size) * shapeScale() * 0.5f);
}

float SphereCollider::worldRadius() const {
  Vec3 s = shapeScale();
  return std::abs(radius) * std::max({s.x, s.y, s.z});
}

void SphereCollider::appendLocalTriangles(std::vector<Vec3>& out) const { appendCapsule(out, worldRadius(), 0.0f); }

Bounds SphereCollider::worldBounds() const {
  Vec3 p;
  Quat q;
  shapePose(p, q);
  return {p, Vec3(worldRadius())};
}

void CapsuleCollider::worldDimensions(float& r, float& h, int& axis) const {
  axis = std::clamp(direction, 0, 2);
  Vec3 s = shapeScale();
  // The cross-section stays round by taking the larger of the two sideways scales. Radius 0.5 and
  // height 2 along Y at scale (3, 1, 1) give r 1.5, and h rises from 2 to 3, so h / 2 - r is never
  // negative.
  r = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  h = std::max(std::abs(height) * s[axis], 2.0f * r);
}

void CapsuleCollider::appendLocalTriangles(std::vector<Vec3>& out) const {
  float r, h;
  int axis;
  worldDimensions(r, h, axis);
  size_t first = out.size();
  // Built along Y first, then only the newly added vertices are turned onto the chosen axis.
  appendCapsule(out, r, h * 0.5f - r);
  Quat turn = axisRotation(axis);
  for (size_t i = first; i < out.size(); ++i) out[i] = turn * out[i];
}

Bounds CapsuleCollider::worldBounds() const {
  float r, h;
  int axis;
  worldDimensions(r, h, axis);
  Vec3 p;
  Quat q;
  shapePose(p, q);
  Vec3 along{0.0f};
  along[axis] = h * 0.5f - r;
  Vec3 a = p + q * along;
  Vec3 b = p - q * along;
  return segmentBounds(a, b, r);
}

void MeshCollider::appendLocalTriangles(std::vector<Vec3>& out) const {
  if (!mesh) return;
  Vec3 s = shapeScale();
  const auto& v = mesh->vertices;
  const auto& idx = mesh->indices;
  // An incomplete last triple is ignored, and a triangle with an index out of range is dropped
  // whole. The scale factors are positive, so the mesh's own winding is kept.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    out.push_back(v[idx[i]] * s);
    out.push_back(v[idx[i + 1]] * s);
    out.push_back(v[idx[i + 2]] * s);
  }
}

// ---- CharacterController's shape -----------------------------------------------------------------

void CharacterController::shapePose(Vec3& position, Quat& rotation) const {
  position = transform().position() + center;
  rotation = kIdentity;
}

void CharacterController::appendLocalTriangles(std::vector<Vec3>& out) const {
  float r = std::abs(radius);
  // A height below twice the radius leaves a sphere: height 1 and radius 0.6 give -0.1, raised to
  // 0. worldBounds uses the same rule, so the two must change together.
  appendCapsule(out, r, std::max(0.0f, std::abs(height) * 0.5f - r));
}

Bounds CharacterController::worldBounds() const {
  Vec3 p;
  Quat q;
  shapePose(p, q);
  // Covers the bare capsule; skinWidth is not added.
  float r = std::abs(radius);
  float half = std::max(0.0f, std::abs(height) * 0.5f - r);
  return segmentBounds(p + Vec3(0, half, 0), p - Vec3(0, half, 0), r);
}

}  // namespace engine
