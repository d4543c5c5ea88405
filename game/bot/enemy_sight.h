// What the autoplay bot knows of the enemies: the nearest living one, wherever it is, and the body
// of the nearest one a ray from the bot's eye reaches on one of its hit zones.
// Depends on engine physics (rays) and the game's enemy health and hit zones.
#pragma once

#include <optional>

#include "engine/core/mathx.h"

namespace game {

/// The feet of the nearest living, active enemy, seen or not.
std::optional<engine::Vec3> nearestLivingEnemy(const engine::Vec3& from);

/// The body zone of the nearest living enemy a ray from `eye` toward it meets on any of its hit
/// zones first (at arm's length the head stands in front of the body, and is as good a target).
std::optional<engine::Vec3> nearestBodyInSight(const engine::Vec3& eye);

}  // namespace game
