// Cover for the autoplay bot: a spot beside a solid, static object that hides the bot's eye and
// chest from an enemy, on the floor the bot stands on and reachable by the navigation mesh. The
// candidates ring each level-geometry collider near the bot (crates, containers, walls, buildings),
// so no map needs a hand-made list; the choice weighs the walk there against the distance left to
// the enemy, which lets the bot either fall back or move up from cover to cover.
// Depends on engine physics (colliders, rays) and navigation (mesh sampling and paths).
#pragma once

#include <optional>

#include "engine/core/mathx.h"

namespace engine {
class NavigationSystem;
}

namespace game {

struct CoverSearch {
  engine::Vec3 feet{0.0f};       // where the bot stands
  engine::Vec3 threatEye{0.0f};  // the eye of the enemy to hide from
  float eyeHeight = 1.75f;       // the bot's eye over its feet
  float radius = 20.0f;          // metres searched around the feet
  float minMove = 0.0f;          // spots nearer the feet than this are passed over (to move on)
  float within = 1e9f;           // spots farther than this from the enemy are passed over (to move up)
  /// Metres of walking worth one metre nearer the enemy: 0 takes the nearest cover, more moves up.
  float advance = 0.0f;
};

/// Metres kept between a cover spot and the face of the object it hides behind.
inline constexpr float kCoverClearance = 0.75f;

/// True when static level geometry stands between `threatEye` and both the eye and the chest of a
/// player standing at `feet`; characters and triggers hide nothing.
bool hiddenFrom(const engine::Vec3& threatEye, const engine::Vec3& feet, float eyeHeight);

/// The best cover spot for the search (on the navigation mesh, at floor height), or none.
std::optional<engine::Vec3> findCover(const CoverSearch& search, const engine::NavigationSystem& nav);

}  // namespace game
