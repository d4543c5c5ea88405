/*
 * Records the child positions once in start, sorted by distance, and GetPoints then walks that
 * list without sorting again. The order therefore stays that of the start, while the distance band
 * is measured from the player's position at each call.
 */
#include "game/gameplay/spawn_points_getter.h"

#include <algorithm>

#include "game/gameplay/game_manager.h"

namespace game {

void SpawnPointsGetter::onEnable() { instance = this; }

void SpawnPointsGetter::start() {
  spawnPoints = transform();
  playerTransform = GameManager::instance ? GameManager::instance->Player : engine::Ref<engine::Transform>();
  const engine::Vec3 from = playerTransform ? playerTransform->position() : engine::Vec3(0.0f);
  for (engine::Transform* point : transform().children()) {
    const engine::Vec3 p = point->position();
    PointsData.emplace_back(glm::distance(from, p), p.x, p.y, p.z);
  }
  std::stable_sort(PointsData.begin(), PointsData.end(),
                   [](const spawnPointsData& a, const spawnPointsData& b) { return a.distance < b.distance; });
}

std::vector<engine::Vec3> SpawnPointsGetter::GetPoints(int points, float min, float max) const {
  // A count of 0 or less still gives one slot.
  std::vector<engine::Vec3> out(static_cast<size_t>(std::max(points, 1)), engine::Vec3(0.0f));
  const engine::Vec3 player = playerTransform ? playerTransform->position() : engine::Vec3(0.0f);
  size_t filled = 0;
  for (const spawnPointsData& d : PointsData) {
    if (filled == out.size()) break;
    const engine::Vec3 p{d.x, d.y, d.z};
    const float distance = glm::distance(player, p);
    // Both ends are excluded: with a band of 19.5 to 60, a point at exactly 19.5 is passed over
    // and one at 20 is taken.
    if (distance > min && distance < max) out[filled++] = p;
  }
  return out;
}

}  // namespace game
