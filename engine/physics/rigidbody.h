// Rigidbody: puts its object (and the colliders on it and its descendants that have no nearer
// Rigidbody) under simulation. Dynamic bodies write their pose back to the transform after every
// physics step; kinematic bodies follow the transform. Settings are plain fields picked up at the
// next step; forces added between steps act in the next step. Depends on engine/core and collider.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/mathx.h"

namespace engine {

namespace detail {
struct BodyProxy;
}

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // like Impulse, ignoring mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;            // linear slow-down per second (0: none)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  /// Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// `force` is in the body's own axes.
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// A force through a world point: pushes and spins.
  void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A blast of `force` at `position` reaching `radius` (0: everywhere at full force). The push
  /// falls off linearly with the distance from the blast to the body's bounds and points from a
  /// centre moved down by `upwardsModifier`, so positive values lift bodies. It acts through the
  /// centre of mass.
  void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// World centre of mass (the object's position until the body has colliders in the world).
  Vec3 worldCenterOfMass() const;
  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void onEnable() override;
  void onDisable() override;

  detail::BodyProxy* proxy() const { return proxy_; }
  void setProxy(detail::BodyProxy* p) { proxy_ = p; }

 private:
  detail::BodyProxy* proxy_ = nullptr;  // owned by the world while registered
  Vec3 velocity_{0.0f};                 // kept while not in a world
  Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
