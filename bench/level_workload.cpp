// The level workload: a whole headless level stepped at a fixed 1/60 s, timed frame by frame.
//
//   level   a 200 x 1 x 200 m floor and 200 static boxes (half extents 0.5-3 m across, 0.5-2.5 m
//           up) at seeded random spots, none within 3 m of the player's start
//   player  a capsule controller (radius 0.4, height 1.8) under gravity walking at 6 m/s toward a
//           point that circles the middle at 40 m, casting 10 hit-scan rays of 100 m a frame along
//           its heading with a random spread of +-5 degrees of yaw and +-3 of pitch
//   enemies N capsule characters spawned 15 m or more from the player, each casting a sight ray to
//           the player every frame and walking the navigation mesh to him at 3.5 m/s, stopping
//           within 2.5 m; each asks for a new path every 10 frames, staggered
//   idle    1,000 objects with an empty every-frame hook
// and a second run of 10,000 idle objects and nothing else. Prints ms per frame (mean, median,
// p95, p99) over 3,000 frames after 100 warm-up frames. The figures are compared with the same
// workload on another engine, so the numbers above stay as they are.
//
//   bench_level_workload                    every run: 4, 16 and 64 enemies, then the idle run
//   bench_level_workload --enemies N        one level run with N enemies
//   bench_level_workload --idle-only        the 10,000 idle objects alone
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmupFrames = 100;
constexpr int kTimedFrames = 3000;
constexpr uint32_t kSeed = 20240601;

constexpr float kLevelSize = 200.0f;
constexpr int kBoxCount = 200;
constexpr float kStartClearing = 3.0f;

constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerHeight = 1.8f;
constexpr float kPlayerSpeed = 6.0f;
constexpr float kGravity = 9.81f;
constexpr float kCircleRadius = 40.0f;
constexpr float kCircleRate = 0.125f;  // radians per second: the point moves at 5 m/s, the player keeps up
constexpr int kShotsPerFrame = 10;
constexpr float kShotRange = 100.0f;
constexpr float kYawSpread = 5.0f;
constexpr float kPitchSpread = 3.0f;

constexpr float kEnemySpawnDistance = 15.0f;
constexpr float kEnemySpeed = 3.5f;
constexpr float kEnemyStop = 2.5f;
constexpr int kRepathFrames = 10;

constexpr int kLevelIdleObjects = 1000;
constexpr int kIdleOnlyObjects = 10000;

struct Box {
  Vec3 center;
  Vec3 half;
};

// What the rays found, printed after each run to show the workload did its work.
struct RayTally {
  long shotHits = 0;
  long sightings = 0;
};
RayTally g_tally;

class IdleHook : public Component {
 public:
  void update() override {}
};

// Walks toward the circling point under gravity and fires a spread of rays along its heading.
class BenchPlayer : public Component {
 public:
  explicit BenchPlayer(uint32_t seed) : rng_(seed) {}

  void update() override {
    auto* body = getComponent<CharacterController>();
    const float t = Time::time();
    const Vec3 goal{kCircleRadius * std::cos(kCircleRate * t), 0.0f, kCircleRadius * std::sin(kCircleRate * t)};
    Vec3 toGoal = goal - transform().position();
    toGoal.y = 0.0f;
    if (glm::length(toGoal) > 0.01f) heading_ = glm::normalize(toGoal);
    fallSpeed_ = body->isGrounded() ? 0.0f : fallSpeed_ + kGravity * Time::deltaTime();
    body->move((heading_ * kPlayerSpeed - Vec3(0.0f, fallSpeed_ + 0.1f, 0.0f)) * Time::deltaTime());
    fire();
  }

 private:
  void fire() {
    std::uniform_real_distribution<float> yaw(-kYawSpread, kYawSpread), pitch(-kPitchSpread, kPitchSpread);
    const Vec3 eye = transform().position() + Vec3(0.0f, 0.7f, 0.0f);
    const Quat facing = lookRotation(heading_);
    RaycastHit hit;
    for (int i = 0; i < kShotsPerFrame; ++i) {
      const Vec3 dir = facing * eulerToQuat({pitch(rng_), yaw(rng_), 0.0f}) * kForward;
      if (Physics::raycast(eye, dir, kShotRange, hit)) ++g_tally.shotHits;
    }
  }

  std::mt19937 rng_;
  Vec3 heading_{kForward};
  float fallSpeed_ = 0.0f;
};

// Looks for the player every frame and re-paths to him every few frames.
class BenchEnemy : public Component {
 public:
  BenchEnemy(Ref<GameObject> player, int stagger) : player_(player), stagger_(stagger) {}

  void update() override {
    GameObject* player = player_.get();
    if (!player) return;
    const Vec3 from = transform().position() + transform().up();
    const Vec3 to = player->transform().position();
    RaycastHit hit;
    const float distance = glm::distance(transform().position(), to);
    if (Physics::raycast(from, to - transform().position(), distance, hit) && hit.gameObject() == player)
      ++g_tally.sightings;
    if ((Time::frameCount() + static_cast<uint64_t>(stagger_)) % kRepathFrames == 0)
      getComponent<NavMeshAgent>()->setDestination(to);
  }

 private:
  Ref<GameObject> player_;
  int stagger_;
};

std::vector<Box> scatterBoxes(std::mt19937& rng) {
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

bool insideAnyBox(const std::vector<Box>& boxes, const Vec3& p, float margin) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
    return std::abs(p.x - b.center.x) < b.half.x + margin && std::abs(p.z - b.center.z) < b.half.z + margin;
  });
}

void addBox(const char* name, const Vec3& center, const Vec3& size) {
  GameObject& o = GameObject::create(name);
  o.transform().setPosition(center);
  o.addComponent<BoxCollider>().size = size;
}

CharacterController& addCapsule(GameObject& o, const Vec3& center) {
  auto& body = o.addComponent<CharacterController>();
  body.radius = kPlayerRadius;
  body.height = kPlayerHeight;
  body.center = center;
  return body;
}

GameObject& addPlayer(std::mt19937& rng) {
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  player.transform().setPosition({0.0f, kPlayerHeight * 0.5f + 0.05f, 0.0f});
  addCapsule(player, Vec3(0.0f));
  player.addComponent<BenchPlayer>(static_cast<uint32_t>(rng()));
  return player;
}

void addEnemies(int count, GameObject& player, const std::vector<Box>& boxes, std::mt19937& rng) {
  std::uniform_real_distribution<float> across(-kLevelSize * 0.5f + 2.0f, kLevelSize * 0.5f - 2.0f);
  for (int i = 0; i < count;) {
    const Vec3 at{across(rng), 0.0f, across(rng)};
    if (glm::length(Vec2(at.x, at.z)) < kEnemySpawnDistance || insideAnyBox(boxes, at, 1.0f)) continue;
    GameObject& enemy = GameObject::create("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition(at);
    addCapsule(enemy, Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    auto& agent = enemy.addComponent<NavMeshAgent>();
    agent.setSpeed(kEnemySpeed);
    agent.setStoppingDistance(kEnemyStop);
    agent.setRadius(kPlayerRadius);
    agent.setHeight(kPlayerHeight);
    enemy.addComponent<BenchEnemy>(Ref<GameObject>(player), i % kRepathFrames);
    ++i;
  }
}

void addIdleObjects(int count) {
  for (int i = 0; i < count; ++i) GameObject::create("Idle").addComponent<IdleHook>();
}

struct Stats {
  double mean, median, p95, p99;
};

Stats summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto rank = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(q * ms.size())) - 1)]; };
  return {std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()), rank(0.5), rank(0.95),
          rank(0.99)};
}

double millisecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

Stats timeFrames(Engine& engine) {
  engine.runFrames(kWarmupFrames, kDt);
  std::vector<double> ms;
  ms.reserve(kTimedFrames);
  for (int f = 0; f < kTimedFrames; ++f) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.runFrame(kDt);
    ms.push_back(millisecondsSince(t0));
  }
  return summarise(std::move(ms));
}

void printStats(const Stats& s) {
  std::printf("  ms per frame: mean %.3f  median %.3f  p95 %.3f  p99 %.3f\n", s.mean, s.median, s.p95, s.p99);
}

// Where the run ended up, to show the player walked his circle and the enemies chased him.
void printOutcome() {
  const Vec3 player = GameObject::findWithTag("Player")->transform().position();
  double sum = 0.0;
  const std::vector<GameObject*> enemies = GameObject::findGameObjectsWithTag("Enemy");
  for (GameObject* e : enemies) sum += glm::distance(e->transform().position(), player);
  std::printf("  %ld shot hits, %ld sightings; player %.1f m from the middle, enemies %.1f m from him on average\n",
              g_tally.shotHits, g_tally.sightings, glm::length(Vec2(player.x, player.z)),
              enemies.empty() ? 0.0 : sum / static_cast<double>(enemies.size()));
}

void runLevel(int enemies) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("Level", 0, [enemies](SceneBuild& b) {
    b.step("level", [enemies] {
      std::mt19937 rng(kSeed);
      addBox("Floor", {0.0f, -0.5f, 0.0f}, {kLevelSize, 1.0f, kLevelSize});
      const std::vector<Box> boxes = scatterBoxes(rng);
      for (const Box& b : boxes) addBox("Box", b.center, b.half * 2.0f);
      GameObject& player = addPlayer(rng);
      addEnemies(enemies, player, boxes, rng);
      addIdleObjects(kLevelIdleObjects);
    });
  });
  engine.scenes().load("Level");
  auto t0 = std::chrono::steady_clock::now();
  engine.runFrame(kDt);  // switches in the level, which bakes the mesh
  const double loadMs = millisecondsSince(t0);
  t0 = std::chrono::steady_clock::now();
  nav.rebake();
  const double bakeMs = millisecondsSince(t0);

  std::printf("level: %d enemies, %d boxes, %d idle objects, %d frames after %d warm-up at 1/60 s\n", enemies,
              kBoxCount, kLevelIdleObjects, kTimedFrames, kWarmupFrames);
  std::printf("  load frame %.1f ms; navmesh bake %.1f ms (%d tiles, %d polygons)\n", loadMs, bakeMs,
              nav.mesh().tileCount(), nav.mesh().polygonCount());
  g_tally = {};
  printStats(timeFrames(engine));
  printOutcome();
}

void runIdleOnly() {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  addIdleObjects(kIdleOnlyObjects);
  std::printf("idle: %d objects with an empty every-frame hook, nothing else, %d frames after %d warm-up\n",
              kIdleOnlyObjects, kTimedFrames, kWarmupFrames);
  printStats(timeFrames(engine));
}

}  // namespace

int main(int argc, char** argv) {
  setLogLevel(LogLevel::Warning);
  if (argc == 3 && std::strcmp(argv[1], "--enemies") == 0) {
    runLevel(std::atoi(argv[2]));
  } else if (argc == 2 && std::strcmp(argv[1], "--idle-only") == 0) {
    runIdleOnly();
  } else if (argc == 1) {
    for (int n : {4, 16, 64}) runLevel(n);
    runIdleOnly();
  } else {
    std::fprintf(stderr, "usage: %s [--enemies N | --idle-only]\n", argv[0]);
    return 2;
  }
  return 0;
}
