#include "game/bot/cover_finder.h"

#include <algorithm>
#include <vector>

#include "engine/nav/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

using engine::Bounds;
using engine::Collider;
using engine::Vec3;

constexpr float kSampleStep = 1.0f;         // metres between spots along an object's side
constexpr float kFloorTolerance = 0.6f;     // a spot farther above or below the feet is another floor
constexpr float kChestShare = 0.6f;         // the chest's height as a share of the eye's
constexpr float kMinThreatDistance = 4.0f;  // nearer than this, an enemy walks round any cover at once
constexpr float kDetour = 2.0f;             // a walk longer than kDetour times the straight line plus
constexpr float kDetourSlack = 4.0f;        // kDetourSlack metres goes the long way round
constexpr float kShadowMargin = 0.5f;       // metres either side of a spot that must be hidden too
constexpr size_t kMaxTries = 256;           // the cheapest spots tested in full, to bound the rays cast

float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

bool levelGeometry(const Collider& c) { return !c.isTrigger && c.isStatic(); }

bool sightBlocked(const Vec3& from, const Vec3& to) {
  const Vec3 line = to - from;
  const float length = glm::length(line);
  if (length <= 0.0f) return false;
  for (const engine::RaycastHit& hit :
       engine::Physics::raycastAll(from, line / length, length, engine::kAllLayers, engine::QueryTriggers::Ignore))
    if (hit.collider && levelGeometry(*hit.collider)) return true;
  return false;
}

/// Whether the object could hide a standing player: it rises past the eye and reaches the chest.
bool tallEnough(const Bounds& b, const CoverSearch& s) {
  return b.max().y >= s.feet.y + s.eyeHeight && b.min().y <= s.feet.y + s.eyeHeight * kChestShare;
}

/// Spots round the object's footprint, kCoverClearance out from its sides, between the search's
/// least move and its radius, and no farther from the enemy than it allows.
void appendRing(const Bounds& b, const CoverSearch& s, std::vector<Vec3>& out) {
  const float x0 = b.min().x - kCoverClearance, x1 = b.max().x + kCoverClearance;
  const float z0 = b.min().z - kCoverClearance, z1 = b.max().z + kCoverClearance;
  const Vec3 corners[] = {{x0, s.feet.y, z0}, {x1, s.feet.y, z0}, {x1, s.feet.y, z1}, {x0, s.feet.y, z1}};
  for (int side = 0; side < 4; ++side) {
    const Vec3 a = corners[side], c = corners[(side + 1) % 4];
    const int steps = std::max(1, static_cast<int>(glm::length(c - a) / kSampleStep));
    for (int i = 0; i < steps; ++i) {
      const Vec3 spot = a + (c - a) * (static_cast<float>(i) / static_cast<float>(steps));
      const float away = flatDistance(spot, s.feet);
      if (away >= s.minMove && away <= s.radius && flatDistance(spot, s.threatEye) <= s.within) out.push_back(spot);
    }
  }
}

std::vector<Vec3> candidates(const CoverSearch& s) {
  std::vector<Vec3> spots;
  const Vec3 middle = s.feet + engine::kUp * (s.eyeHeight * 0.5f);
  for (Collider* c : engine::Physics::overlapSphere(middle, s.radius, engine::kAllLayers, engine::QueryTriggers::Ignore)) {
    const Bounds b = c->worldBounds();
    if (levelGeometry(*c) && tallEnough(b, s)) appendRing(b, s, spots);
  }
  return spots;
}

float cost(const Vec3& spot, const CoverSearch& s) {
  return flatDistance(spot, s.feet) + s.advance * flatDistance(spot, s.threatEye);
}

/// Hidden at the spot and a step to either side of it, across the enemy's line of sight: a spot on
/// the edge of an object's shadow is given away by the last steps into it, or by a stumble.
bool deepInShadow(const Vec3& spot, const CoverSearch& s) {
  const Vec3 line = Vec3(spot.x - s.threatEye.x, 0.0f, spot.z - s.threatEye.z);
  if (glm::length(line) <= 0.0f) return false;
  const Vec3 across = glm::normalize(Vec3(line.z, 0.0f, -line.x)) * kShadowMargin;
  return hiddenFrom(s.threatEye, spot, s.eyeHeight) && hiddenFrom(s.threatEye, spot + across, s.eyeHeight) &&
         hiddenFrom(s.threatEye, spot - across, s.eyeHeight);
}

/// The spot on the mesh where the bot would stand, if it hides it and can be walked to.
std::optional<Vec3> usable(const Vec3& spot, const CoverSearch& s, const engine::NavigationSystem& nav) {
  const float straight = flatDistance(spot, s.feet);
  if (flatDistance(spot, s.threatEye) < kMinThreatDistance) return std::nullopt;
  const std::optional<engine::NavHit> ground = nav.samplePosition(spot, kFloorTolerance);
  if (!ground || std::abs(ground->position.y - s.feet.y) > kFloorTolerance) return std::nullopt;
  if (!deepInShadow(ground->position, s)) return std::nullopt;
  const engine::NavPath path = nav.findPath(s.feet, ground->position);
  if (path.status != engine::NavPathStatus::Complete || path.length() > kDetour * straight + kDetourSlack)
    return std::nullopt;
  return ground->position;
}

}  // namespace

bool hiddenFrom(const Vec3& threatEye, const Vec3& feet, float eyeHeight) {
  return sightBlocked(threatEye, feet + engine::kUp * eyeHeight) &&
         sightBlocked(threatEye, feet + engine::kUp * (eyeHeight * kChestShare));
}

std::optional<Vec3> findCover(const CoverSearch& search, const engine::NavigationSystem& nav) {
  std::vector<Vec3> spots = candidates(search);
  std::stable_sort(spots.begin(), spots.end(),
                   [&](const Vec3& a, const Vec3& b) { return cost(a, search) < cost(b, search); });
  if (spots.size() > kMaxTries) spots.resize(kMaxTries);
  for (const Vec3& spot : spots)
    if (std::optional<Vec3> found = usable(spot, search, nav)) return found;
  return std::nullopt;
}

}  // namespace game
