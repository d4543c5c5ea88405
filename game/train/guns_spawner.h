// GunsSpawner: places the gameplay model of the gun chosen on the secondary gun screen at its own
// position and rotation before its first frame, when that gun's record is marked chosen. The chosen
// index comes from the gun screen (its static current gun), handed over by the scene as `currentGun`;
// an index outside `gunsData` spawns nothing. Depends on engine core and GunsData.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "game/train/gun_data.h"

namespace game {

class GunsSpawner : public engine::Component {
 public:
  std::vector<GunsDataAsset> gunsData;  // by gun index, as the gun screen's
  int grenade = 0;                      // not used
  float lastGrenade = 0.0f;             // not used
  /// The gun screen's current gun; gun 0 while the scene hands none over.
  std::function<int()> currentGun;
  /// Where the copy is kept (its world pose kept), e.g. the rider's view so the gun rides along; none:
  /// the scene's top level.
  engine::Ref<engine::Transform> holder;
  /// The model spawned at start, if any.
  engine::Ref<engine::GameObject> spawned;

  void start() override;
};

}  // namespace game
