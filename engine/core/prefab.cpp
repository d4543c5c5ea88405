/*
 * Spawns a prefab copy by building its tree, placing the root and then optionally parenting it,
 * all inside one construction scope.
 */
#include "engine/core/prefab.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  ENGINE_ASSERT(prefab.build, "instantiate: the prefab has no builder");
  Engine& e = Engine::current();
  Engine::ConstructionScope scope(e);
  GameObject& root = prefab.build();
  root.transform().setPositionAndRotation(position, rotation);
  // Parenting comes after placing, so the world pose just set is the one kept.
  if (parent) root.transform().setParent(parent, true);
  return root;
}

GameObject& instantiate(const Prefab& prefab, const Vec3& position) {
  return instantiate(prefab, position, prefab.rotation);
}

}  // namespace engine
