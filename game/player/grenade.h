// grenade: the thrown hand grenade. Its fuse starts before its first frame: `waitTime` seconds
// later it spawns its explosion where it lies and goes. Shots only wear its `hitpoints` down (the
// damage message); a shot grenade does not go off early. Depends on engine core (prefabs, sequences).
#pragma once

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace game {

class grenade : public engine::Component {
 public:
  engine::Prefab explosion;
  float waitTime = 2.0f;  // fuse, seconds
  float hitpoints = 50.0f;

  /// The damage message: lowers the hit points and nothing more.
  void Damage(float amount);

  void start() override;
  const engine::MessageTable* messageTable() const override;

 private:
  engine::Task fuse();
  void explode();
};

}  // namespace game
