// Ladder: a trigger volume on a ladder. While the player's collider stays in it, it hands
// playercontroller the ladder's line (from ladderBottom to ladderTop), the point of that line at the
// player's height, the way to face (against the volume's forward) and the volume's rotation, which
// switches the player into climbing; leaving the volume ends it. Depends on engine core/physics and
// playercontroller.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/mathx.h"
#include "engine/physics/collider.h"

namespace game {

class Ladder : public engine::Component {
 public:
  engine::Ref<engine::Transform> ladderTop, ladderBottom;
  bool test = false;  // the player is inside

  /// The point of the ladder line at height `y` (both markers must be set).
  engine::Vec3 pointAtHeight(float y) const;

  void start() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Quat myrotation = engine::kIdentity;
  engine::Vec3 direction{0.0f, 1.0f, 0.0f};
};

}  // namespace game
