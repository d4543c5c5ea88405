// A navigation agent: walks its object over the navigation mesh toward a destination, steering
// round other agents, and turns the object to face its motion. The NavigationSystem moves every
// agent together in the late phase of the frame; the object's position is the agent's feet plus
// `baseOffset`. Moving the object from outside puts the agent where it was put. An object that also
// carries an enabled CharacterController is moved by its one-sweep `moveOnMesh`, so that what the
// mesh does not know (the player, bodies) stops it; the agent then waits where it was stopped, on
// its path still. Depends on engine/core (Component, Transform) and navigation_system.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/mathx.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  /// Asks for a path to the mesh point nearest `target`. False when the target is off the mesh or
  /// the agent is not on one yet (it then heads there once it is placed).
  bool setDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  /// Drops the path; the agent slows to a halt.
  void resetPath();

  /// Halts the agent on its path (it decelerates) until resume(); the path is kept.
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }

  /// Moves the agent and its object to the mesh point nearest `position`, dropping the path.
  /// False when no mesh is near: the object moves anyway and the agent waits off the mesh.
  bool warp(const Vec3& position);

  // ---- state of the walk -----------------------------------------------------------------------
  bool isOnNavMesh() const;
  /// A path toward the destination is being followed.
  bool hasPath() const;
  /// The path is still being searched.
  bool pathPending() const;
  NavPathStatus pathStatus() const;
  /// Distance left along the path; infinity while the path is pending, 0 without one.
  float remainingDistance() const;
  Vec3 velocity() const;

  // ---- tuning ----------------------------------------------------------------------------------
  float speed() const { return speed_; }
  void setSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
  float acceleration() const { return acceleration_; }
  void setAcceleration(float metresPerSecond2) { acceleration_ = metresPerSecond2; }
  /// Turning speed in degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  /// The agent halts once this close (along the path) to its destination.
  float stoppingDistance() const { return stoppingDistance_; }
  void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
  float radius() const { return radius_; }
  void setRadius(float metres) { radius_ = metres; }
  float height() const { return height_; }
  void setHeight(float metres) { height_ = metres; }
  /// Height of the object's origin above the agent's feet.
  float baseOffset() const { return baseOffset_; }
  void setBaseOffset(float metres) { baseOffset_ = metres; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationSystem;

  NavigationSystem* system_ = nullptr;  // set while enabled; systems outlive every object
  int crowdIndex_ = -1;                 // slot in the system's crowd; -1 while off the mesh
  uint64_t placedVersion_ = 0;          // transform version the system last wrote or placed from
  Vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool warnedOffMesh_ = false;          // the off-mesh warning is given once per placement

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
};

}  // namespace engine
