// myPlayerAi: the aim assist on the player. With no target it takes the nearest object tagged
// "Enemy" (the first found keeps a tie) if it shows in front of the first-person camera strictly
// between 0.2 and 0.6 of the viewport's width; that first sighting also switches the assist on for
// good. While the vertical look axis rests and a clear ray runs from the target back to the player,
// and the target is nearer than 16 m, it turns the camera toward the target's body zone (its
// position, without one: an enemy's position is at its feet, where a shot would miss). It lets go
// of the target every second, and whenever the player looks up or down.
// Depends on engine core/input/physics/render and game/actors (BodyPartsDamage).
#pragma once

#include "engine/core/engine.h"

namespace game {

class myPlayerAi : public engine::Component {
 public:
  static inline engine::Ref<myPlayerAi> instance;

  engine::Ref<engine::GameObject> currentTarget;
  engine::Ref<engine::GameObject> fpcamera;  // carries (or holds below it) the camera that is turned
  bool allowTargetAim = false;

  static constexpr float kBandLeft = 0.2f, kBandRight = 0.6f;  // viewport widths, both excluded
  static constexpr float kReach = 16.0f;                       // metres; a target this far is dropped
  static constexpr float kTurnRate = 3.0f;                     // slerp factor per second

  void awake() override;
  void start() override;
  void update() override;
  const engine::MessageTable* messageTable() const override;

 private:
  void DropTarget();
  void findTarget();
  bool inBand(const engine::Vec3& world) const;
  bool aimAt(const engine::GameObject& target);
};

}  // namespace game
