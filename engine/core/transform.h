// Position, rotation and scale of a scene object, local to its parent, with world values derived
// on demand (cached until something above changes). Also the object hierarchy: parent and children.
// Depends on handle.h and mathx.h.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/mathx.h"

namespace engine {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() override = default;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  /// Moves by `delta` in world space (or in the object's own axes when `selfSpace`).
  void translate(const Vec3& delta, bool selfSpace = false);
  /// Rotates by Euler angles about the object's own axes (or world axes).
  void rotate(const Vec3& eulerDegrees, bool selfSpace = true);
  /// Turns so that forward points at `target`.
  void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one. The
  /// object joins the new parent's scene; during a teardown see the rules in game_object.h.
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by name or by a path of names ("Arms/Gun/Muzzle"); null when absent.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;

  /// Bumped whenever this object's world pose may have changed (systems use it to resync).
  uint64_t version() const { return version_; }
  /// Bumped whenever any transform's pose may have changed: lets a system skip a resync scan.
  static uint64_t changeCount() { return changeCount_; }

 private:
  friend class Engine;
  void markDirty();
  void detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
  static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
