// SpawnPointsGetter: a store of enemy spawn points (its child objects). Before the first frame it
// records every child's position, sorted by distance from the player's start; each request returns
// the nearest few that lie strictly inside a distance band around the player's current position.
// Depends on engine core and GameManager (for the player).
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace game {

/// One recorded spawn point.
struct spawnPointsData {
  spawnPointsData(float distance, float x, float y, float z) : distance(distance), x(x), y(y), z(z) {}
  float distance;
  float x, y, z;
};

class SpawnPointsGetter : public engine::Component {
 public:
  float minRange = 19.5f;  // informational; callers pass the band
  float maxRange = 60.0f;
  std::vector<spawnPointsData> PointsData;

  static inline engine::Ref<SpawnPointsGetter> instance;

  /// `points` positions (at least one slot): nearest-first from the start, inside (min, max) from
  /// the player now; slots that found no point stay at the origin.
  std::vector<engine::Vec3> GetPoints(int points, float min, float max) const;

  void onEnable() override;
  void start() override;

 private:
  engine::Ref<engine::Transform> spawnPoints;
  engine::Ref<engine::Transform> playerTransform;
};

}  // namespace game
