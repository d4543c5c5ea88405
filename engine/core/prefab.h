// Object templates ("prefabs"): a builder that makes a fresh copy of an object tree plus a stored
// rotation. The copy is built whole before any of its hooks run, then placed and woken.
// Depends on mathx.h; spawning opens a construction scope on the current Engine.
#pragma once

#include <functional>
#include <string>

#include "engine/core/mathx.h"

namespace engine {

class GameObject;
class Transform;

struct Prefab {
  std::string name;
  /// Builds the tree at the origin and returns its root.
  std::function<GameObject&()> build;
  Quat rotation{1, 0, 0, 0};

  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Spawns a copy at a position and rotation, optionally under a parent (world pose kept).
GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
/// Spawns a copy at a position with the prefab's stored rotation.
GameObject& instantiate(const Prefab& prefab, const Vec3& position);

}  // namespace engine
