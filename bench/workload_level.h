// The level of the level workload benchmarks, shared so every variant plays on the same ground: a
// 200 x 1 x 200 m floor and 200 static boxes at seeded spots with a clearing at the start, the
// walking, firing capsule player, the enemies' seeded spawn points, the idle objects; and the frame
// timing and its summary (ms per frame: mean, median, p95, p99 over 3,000 frames after 100 warm-up).
// Depends on engine core, physics (colliders, the capsule controller, ray casts) and nav (path counts).
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace workload {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kWarmupFrames = 100;
inline constexpr int kTimedFrames = 3000;
inline constexpr uint32_t kSeed = 20240601;

inline constexpr float kLevelSize = 200.0f;
inline constexpr int kBoxCount = 200;
inline constexpr float kStartClearing = 3.0f;

inline constexpr float kPlayerRadius = 0.4f;
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kEyeHeight = kPlayerHeight * 0.5f + 0.7f;  // where the player's shots start
inline constexpr float kPlayerSpeed = 6.0f;
inline constexpr float kGravity = 9.81f;
inline constexpr float kCircleRadius = 40.0f;
inline constexpr float kCircleRate = 0.125f;  // radians per second: the point moves at 5 m/s, the player keeps up
inline constexpr int kShotsPerFrame = 10;
inline constexpr float kShotRange = 100.0f;
inline constexpr float kYawSpread = 5.0f;
inline constexpr float kPitchSpread = 3.0f;

inline constexpr float kEnemySpawnDistance = 15.0f;

inline constexpr int kLevelIdleObjects = 1000;

struct Box {
  Vec3 center;
  Vec3 half;
};

// What the player's shots found, printed after each run to show the workload did its work.
struct ShotTally {
  long shots = 0;
  long hits = 0;
};
inline ShotTally g_shots;

// Walks a capsule at a flat velocity under gravity, keeping it pressed to the ground.
class GravityWalk {
 public:
  void step(engine::CharacterController& body, const Vec3& flatVelocity) {
    fallSpeed_ = body.isGrounded() ? 0.0f : fallSpeed_ + kGravity * engine::Time::deltaTime();
    body.move((flatVelocity - Vec3(0.0f, fallSpeed_ + 0.1f, 0.0f)) * engine::Time::deltaTime());
  }

 private:
  float fallSpeed_ = 0.0f;
};

class IdleHook : public engine::Component {
 public:
  void update() override {}
};

// Walks toward the circling point under gravity and fires a spread of rays along its heading.
class BenchPlayer : public engine::Component {
 public:
  explicit BenchPlayer(uint32_t seed) : rng_(seed) {}

  void update() override {
    auto* body = getComponent<engine::CharacterController>();
    const float t = engine::Time::time();
    const Vec3 goal{kCircleRadius * std::cos(kCircleRate * t), 0.0f, kCircleRadius * std::sin(kCircleRate * t)};
    Vec3 toGoal = goal - transform().position();
    toGoal.y = 0.0f;
    if (glm::length(toGoal) > 0.01f) heading_ = glm::normalize(toGoal);
    walk_.step(*body, heading_ * kPlayerSpeed);
    fire();
  }

 private:
  void fire() {
    std::uniform_real_distribution<float> yaw(-kYawSpread, kYawSpread), pitch(-kPitchSpread, kPitchSpread);
    const Vec3 eye = transform().position() + Vec3(0.0f, kEyeHeight, 0.0f);
    const engine::Quat facing = engine::lookRotation(heading_);
    engine::RaycastHit hit;
    for (int i = 0; i < kShotsPerFrame; ++i) {
      const Vec3 dir = facing * engine::eulerToQuat({pitch(rng_), yaw(rng_), 0.0f}) * engine::kForward;
      ++g_shots.shots;
      if (engine::Physics::raycast(eye, dir, kShotRange, hit)) ++g_shots.hits;
    }
  }

  std::mt19937 rng_;
  Vec3 heading_{engine::kForward};
  GravityWalk walk_;
};

inline std::vector<Box> scatterBoxes(std::mt19937& rng) {
  std::uniform_real_distribution<float> across(-kLevelSize * 0.5f, kLevelSize * 0.5f);
  std::uniform_real_distribution<float> halfFlat(0.5f, 3.0f), halfUp(0.5f, 2.5f);
  std::vector<Box> boxes;
  while (static_cast<int>(boxes.size()) < kBoxCount) {
    const Vec3 half{halfFlat(rng), halfUp(rng), halfFlat(rng)};
    const Vec3 center{across(rng), half.y, across(rng)};
    const Vec2 nearestToStart = glm::clamp(Vec2(0.0f), Vec2(center.x, center.z) - Vec2(half.x, half.z),
                                           Vec2(center.x, center.z) + Vec2(half.x, half.z));
    if (glm::length(nearestToStart) >= kStartClearing) boxes.push_back({center, half});
  }
  return boxes;
}

inline bool insideAnyBox(const std::vector<Box>& boxes, const Vec3& p, float margin) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
    return std::abs(p.x - b.center.x) < b.half.x + margin && std::abs(p.z - b.center.z) < b.half.z + margin;
  });
}

inline void addBox(const char* name, const Vec3& center, const Vec3& size) {
  engine::GameObject& o = engine::GameObject::create(name);
  o.transform().setPosition(center);
  o.addComponent<engine::BoxCollider>().size = size;
}

/// The floor and the boxes; returns the boxes, which the spawn points keep clear of.
inline std::vector<Box> addGround(std::mt19937& rng) {
  addBox("Floor", {0.0f, -0.5f, 0.0f}, {kLevelSize, 1.0f, kLevelSize});
  std::vector<Box> boxes = scatterBoxes(rng);
  for (const Box& b : boxes) addBox("Box", b.center, b.half * 2.0f);
  return boxes;
}

inline engine::CharacterController& addCapsule(engine::GameObject& o, const Vec3& center) {
  auto& body = o.addComponent<engine::CharacterController>();
  body.radius = kPlayerRadius;
  body.height = kPlayerHeight;
  body.center = center;
  return body;
}

inline engine::GameObject& addPlayer(std::mt19937& rng) {
  engine::GameObject& player = engine::GameObject::create("Player");
  player.setTag("Player");
  player.transform().setPosition({0.0f, 0.05f, 0.0f});
  addCapsule(player, Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
  player.addComponent<BenchPlayer>(static_cast<uint32_t>(rng()));
  return player;
}

/// `count` spots on the floor 15 m or more from the start and clear of the boxes.
inline std::vector<Vec3> enemySpawnPoints(int count, const std::vector<Box>& boxes, std::mt19937& rng) {
  std::uniform_real_distribution<float> across(-kLevelSize * 0.5f + 2.0f, kLevelSize * 0.5f - 2.0f);
  std::vector<Vec3> points;
  while (static_cast<int>(points.size()) < count) {
    const Vec3 at{across(rng), 0.0f, across(rng)};
    if (glm::length(Vec2(at.x, at.z)) >= kEnemySpawnDistance && !insideAnyBox(boxes, at, 1.0f)) points.push_back(at);
  }
  return points;
}

inline void addIdleObjects(int count) {
  for (int i = 0; i < count; ++i) engine::GameObject::create("Idle").addComponent<IdleHook>();
}

struct Stats {
  double mean, median, p95, p99;
};

inline Stats summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto rank = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(q * ms.size())) - 1)]; };
  return {std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()), rank(0.5), rank(0.95),
          rank(0.99)};
}

inline double millisecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// Runs the warm-up, then times each of the timed frames; `afterFrame` runs after each timed frame,
/// outside its time, to take the run's tallies.
template <typename AfterFrame>
Stats timeFrames(engine::Engine& engine, AfterFrame afterFrame) {
  engine.runFrames(kWarmupFrames, kDt);
  std::vector<double> ms;
  ms.reserve(kTimedFrames);
  for (int f = 0; f < kTimedFrames; ++f) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.runFrame(kDt);
    ms.push_back(millisecondsSince(t0));
    afterFrame();
  }
  return summarise(std::move(ms));
}

inline Stats timeFrames(engine::Engine& engine) {
  return timeFrames(engine, [] {});
}

inline void printStats(const Stats& s) {
  std::printf("  ms per frame: mean %.3f  median %.3f  p95 %.3f  p99 %.3f\n", s.mean, s.median, s.p95, s.p99);
}

/// The path requests made between two readings of NavigationSystem::pathStats().
inline engine::NavPathStats pathStatsSince(const engine::NavPathStats& now, const engine::NavPathStats& start) {
  return {now.requests - start.requests, now.fullSearches - start.fullSearches};
}

inline double percent(double part, double whole) { return whole > 0.0 ? 100.0 * part / whole : 0.0; }

/// The mean distance from the player to the objects tagged "Enemy", 0 when there are none.
inline double meanEnemyDistance(const Vec3& player) {
  double sum = 0.0;
  const std::vector<engine::GameObject*> enemies = engine::GameObject::findGameObjectsWithTag("Enemy");
  for (engine::GameObject* e : enemies) sum += glm::distance(e->transform().position(), player);
  return enemies.empty() ? 0.0 : sum / static_cast<double>(enemies.size());
}

// Where the run ended up, to show the player walked his circle and the enemies chased him.
inline void printOutcome() {
  const Vec3 player = engine::GameObject::findWithTag("Player")->transform().position();
  std::printf("  %ld of %ld shots hit; player %.1f m from the middle, enemies %.1f m from him on average\n",
              g_shots.hits, g_shots.shots, glm::length(Vec2(player.x, player.z)), meanEnemyDistance(player));
}

}  // namespace workload
