// NPCMovement: a scripted walker. Each step fires a named animator trigger 0.1 s (real time) after it
// starts; step 0 then walks to the first set point, any other step walks to the second one after
// TargetTime seconds (Target, which fires the third trigger). Step 0 runs whenever it is enabled;
// the scene starts the others through SetTargets. Steps or points it does not have are skipped.
// WalkerRounds keeps a walker pacing: on reaching one point it starts the step toward the other.
// Depends on engine core/nav/animation.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

class NPCMovement : public engine::Component {
 public:
  // ---- set in the scene ------------------------------------------------------------------------
  std::vector<engine::Ref<engine::Transform>> target;  // walk points: entries 0 and 1 are used
  std::vector<std::string> AnimName;                  // trigger of step n; entry 2 for the walk to point 1
  float TargetTime = 0.0f;                             // seconds before the walk to point 1

  /// Starts step `num`.
  void SetTargets(int num);
  /// The walk to point 1.
  void Target();

  void onEnable() override;
  const engine::MessageTable* messageTable() const override;

 private:
  engine::Task step(int num);
  void fire(int name);
  const engine::Transform* point(int index) const;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> anim;
};

class WalkerRounds : public engine::Component {
 public:
  static constexpr float kArrived = 0.6f;  // metres, across the ground

  void update() override;

 private:
  int heading_ = 0;  // the point walked to
};

}  // namespace game
