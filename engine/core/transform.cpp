/*
 * Local position, rotation and scale are the stored values here, and world values are derived from
 * them up the parent chain. The local setters mark the whole subtree dirty, and localToWorld()
 * rebuilds a matrix only when one is next read. World setters convert into the parent's space and
 * then go through the local setters, so caches and version counters stay right.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; markDirty(); }
// Normalized because mat4_cast gives a pure rotation only for a unit quaternion, and repeated
// products drift from unit length.
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); markDirty(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; markDirty(); }

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5,0,0), the point (1,0,0) lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  // Composed from quaternions, since the axes in world_ also carry scale.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) {
  // A parent at x = 10 with scale 2 turns world x = 14 into local x = 2. A zero scale above has no
  // inverse.
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(const Vec3& delta, bool selfSpace) {
  setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& euler, bool selfSpace) {
  Quat r = eulerToQuat(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (selfSpace) setLocalRotation(localRotation_ * r);
  else setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, worldUp));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // A transform below itself would make the parent walks and markDirty() run without end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  if (owner_->teardown_ == GameObject::Teardown::Destroyed) {
    logWarning("SCENE: \"{}\" is being destroyed and cannot be moved", owner_->name());
    return;
  }
  // The world pose must be read before the link changes, because it depends on the old parent.
  Vec3 p = position();
  Quat r = rotation();
  const bool wasAwake = owner_->awakeInHierarchy();
  Transform* const oldParent = parent_;
  detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are restored; the local scale stays, so the world scale may change.
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
  }
  markDirty();
  owner_->reparented(oldParent, wasAwake);
}

Transform* Transform::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed tail moves on to the next sibling of the same name.
    if (Transform* hit = c->find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::markDirty() {
  ++version_;
  ++changeCount_;
  dirty_ = true;
  // Children already dirty are visited too, as their version_ must still rise.
  for (Transform* c : children_) c->markDirty();
}

}  // namespace engine
