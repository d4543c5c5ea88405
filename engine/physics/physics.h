// Queries against the current engine's physics world, in the usual game-engine names: ray casts,
// sphere overlaps, gravity and the layer collision table. Every call is safe without a world (it
// finds nothing). Depends on engine/core (layers) and collider.h.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/mathx.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Whether trigger colliders take part in a query.
enum class QueryTriggers { Collide, Ignore };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider moves with, if any
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;

  /// The hit collider's object and transform; null once the collider is gone.
  GameObject* gameObject() const;
  Transform* transform() const;
};

struct Physics {
  /// Nearest hit along the ray within `maxDistance`. Colliders that contain the origin are not hit.
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  /// Every collider along the ray (each once, at its nearest hit), nearest first.
  static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  /// Every collider touching or inside the sphere, each once. Valid until the end of the frame.
  static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);

  static Vec3 gravity();
  static void setGravity(const Vec3& g);
  /// Stops (or restores) contacts between two layers; queries are not affected.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);
  /// Pushes every transform change to the world now (queries and steps do this themselves).
  static void syncTransforms();
};

}  // namespace engine
