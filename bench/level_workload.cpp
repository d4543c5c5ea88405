// The level workload: a whole headless level stepped at a fixed 1/60 s, timed frame by frame.
//
//   level   a 200 x 1 x 200 m floor and 200 static boxes (half extents 0.5-3 m across, 0.5-2.5 m
//           up) at seeded random spots, none within 3 m of the player's start
//   player  a capsule controller (radius 0.4, height 1.8) under gravity walking at 6 m/s toward a
//           point that circles the middle at 40 m, casting 10 hit-scan rays of 100 m a frame along
//           its heading with a random spread of +-5 degrees of yaw and +-3 of pitch; its position
//           is at its feet, as the game's player's is
//   enemies N capsule characters spawned 15 m or more from the player, each casting a sight ray to
//           him every frame as the game's enemies do (from 1 m above its own position, parallel to
//           the line between the two positions) and walking to him at 3.5 m/s, stopping within
//           2.5 m: by the navigation mesh with a new path every K frames (staggered), or straight
//           at him by its capsule controller under gravity
//   idle    1,000 objects with an empty every-frame hook
// and a second run of 10,000 idle objects and nothing else. Prints ms per frame (mean, median,
// p95, p99) over 3,000 frames after 100 warm-up frames, how often the sight rays hit the player
// and how many path requests ran a full search. The figures are compared with the same workload
// on another engine, so the numbers above stay as they are.
//
//   bench_level_workload                              every run: 4, 16 and 64 enemies each way
//                                                     (a path every frame, every 10 frames,
//                                                     straight), then the idle run
//   bench_level_workload --enemies N [--repath K]     one run, a new path every K frames (10)
//   bench_level_workload --enemies N --straight       one run, enemies walking straight at him
//   bench_level_workload --idle-only                  the 10,000 idle objects alone
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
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
constexpr float kEyeHeight = kPlayerHeight * 0.5f + 0.7f;  // where the player's shots start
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
constexpr int kDefaultRepathFrames = 10;

constexpr int kLevelIdleObjects = 1000;
constexpr int kIdleOnlyObjects = 10000;

struct Box {
  Vec3 center;
  Vec3 half;
};

// What the rays found, printed after each run to show the workload did its work.
struct RayTally {
  long shots = 0;
  long shotHits = 0;
  long sightRays = 0;
  long sightings = 0;
};
RayTally g_tally;

// How the enemies go after the player.
struct Chase {
  bool straight = false;                    // by the capsule controller instead of the navigation mesh
  int repathFrames = kDefaultRepathFrames;  // on the mesh: a new path every this many frames
};

// Walks a capsule at a flat velocity under gravity, keeping it pressed to the ground.
class GravityWalk {
 public:
  void step(CharacterController& body, const Vec3& flatVelocity) {
    fallSpeed_ = body.isGrounded() ? 0.0f : fallSpeed_ + kGravity * Time::deltaTime();
    body.move((flatVelocity - Vec3(0.0f, fallSpeed_ + 0.1f, 0.0f)) * Time::deltaTime());
  }

 private:
  float fallSpeed_ = 0.0f;
};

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
    walk_.step(*body, heading_ * kPlayerSpeed);
    fire();
  }

 private:
  void fire() {
    std::uniform_real_distribution<float> yaw(-kYawSpread, kYawSpread), pitch(-kPitchSpread, kPitchSpread);
    const Vec3 eye = transform().position() + Vec3(0.0f, kEyeHeight, 0.0f);
    const Quat facing = lookRotation(heading_);
    RaycastHit hit;
    for (int i = 0; i < kShotsPerFrame; ++i) {
      const Vec3 dir = facing * eulerToQuat({pitch(rng_), yaw(rng_), 0.0f}) * kForward;
      ++g_tally.shots;
      if (Physics::raycast(eye, dir, kShotRange, hit)) ++g_tally.shotHits;
    }
  }

  std::mt19937 rng_;
  Vec3 heading_{kForward};
  GravityWalk walk_;
};

// Looks for the player every frame and goes after him as its chase says.
class BenchEnemy : public Component {
 public:
  BenchEnemy(Ref<GameObject> player, Chase chase, int stagger) : player_(player), chase_(chase), stagger_(stagger) {}

  void update() override {
    GameObject* player = player_.get();
    if (!player) return;
    const Vec3 to = player->transform().position();
    look(*player, to);
    if (chase_.straight)
      walkStraightAt(to);
    else if ((Time::frameCount() + static_cast<uint64_t>(stagger_)) % static_cast<uint64_t>(chase_.repathFrames) == 0)
      getComponent<NavMeshAgent>()->setDestination(to);
  }

 private:
  void look(const GameObject& player, const Vec3& to) {
    const Vec3 from = transform().position() + transform().up();
    const float distance = glm::distance(transform().position(), to);
    RaycastHit hit;
    ++g_tally.sightRays;
    if (Physics::raycast(from, to - transform().position(), distance, hit) && hit.gameObject() == &player)
      ++g_tally.sightings;
  }

  void walkStraightAt(const Vec3& to) {
    Vec3 toPlayer = to - transform().position();
    toPlayer.y = 0.0f;
    const float distance = glm::length(toPlayer);
    const Vec3 velocity = distance > kEnemyStop ? toPlayer * (kEnemySpeed / distance) : Vec3(0.0f);
    walk_.step(*getComponent<CharacterController>(), velocity);
  }

  Ref<GameObject> player_;
  Chase chase_;
  int stagger_;
  GravityWalk walk_;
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
  player.transform().setPosition({0.0f, 0.05f, 0.0f});
  addCapsule(player, Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
  player.addComponent<BenchPlayer>(static_cast<uint32_t>(rng()));
  return player;
}

void addNavAgent(GameObject& enemy) {
  auto& agent = enemy.addComponent<NavMeshAgent>();
  agent.setSpeed(kEnemySpeed);
  agent.setStoppingDistance(kEnemyStop);
  agent.setRadius(kPlayerRadius);
  agent.setHeight(kPlayerHeight);
}

void addEnemies(int count, Chase chase, GameObject& player, const std::vector<Box>& boxes, std::mt19937& rng) {
  std::uniform_real_distribution<float> across(-kLevelSize * 0.5f + 2.0f, kLevelSize * 0.5f - 2.0f);
  for (int i = 0; i < count;) {
    const Vec3 at{across(rng), 0.0f, across(rng)};
    if (glm::length(Vec2(at.x, at.z)) < kEnemySpawnDistance || insideAnyBox(boxes, at, 1.0f)) continue;
    GameObject& enemy = GameObject::create("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition(at);
    addCapsule(enemy, Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    if (!chase.straight) addNavAgent(enemy);
    enemy.addComponent<BenchEnemy>(Ref<GameObject>(player), chase, i % chase.repathFrames);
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

double percent(double part, double whole) { return whole > 0.0 ? 100.0 * part / whole : 0.0; }

// What the enemies saw and how their path requests were answered.
void printSightAndPaths(const Chase& chase, const NavPathStats& paths) {
  std::printf("  sight rays: %ld of %ld hit the player (%.1f %%)\n", g_tally.sightings, g_tally.sightRays,
              percent(static_cast<double>(g_tally.sightings), static_cast<double>(g_tally.sightRays)));
  if (chase.straight) return;
  std::printf("  path requests: %llu, %llu of them a full search (%.1f %%)\n",
              static_cast<unsigned long long>(paths.requests), static_cast<unsigned long long>(paths.fullSearches),
              percent(static_cast<double>(paths.fullSearches), static_cast<double>(paths.requests)));
}

// Where the run ended up, to show the player walked his circle and the enemies chased him.
void printOutcome() {
  const Vec3 player = GameObject::findWithTag("Player")->transform().position();
  double sum = 0.0;
  const std::vector<GameObject*> enemies = GameObject::findGameObjectsWithTag("Enemy");
  for (GameObject* e : enemies) sum += glm::distance(e->transform().position(), player);
  std::printf("  %ld of %ld shots hit; player %.1f m from the middle, enemies %.1f m from him on average\n",
              g_tally.shotHits, g_tally.shots, glm::length(Vec2(player.x, player.z)),
              enemies.empty() ? 0.0 : sum / static_cast<double>(enemies.size()));
}

std::string describe(const Chase& chase) {
  if (chase.straight) return "straight at the player";
  if (chase.repathFrames == 1) return "navmesh, a new path every frame";
  return "navmesh, a new path every " + std::to_string(chase.repathFrames) + " frames";
}

NavPathStats pathStatsSince(const NavPathStats& now, const NavPathStats& start) {
  return {now.requests - start.requests, now.fullSearches - start.fullSearches};
}

void runLevel(int enemies, Chase chase) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("Level", 0, [enemies, chase](SceneBuild& b) {
    b.step("level", [enemies, chase] {
      std::mt19937 rng(kSeed);
      addBox("Floor", {0.0f, -0.5f, 0.0f}, {kLevelSize, 1.0f, kLevelSize});
      const std::vector<Box> boxes = scatterBoxes(rng);
      for (const Box& b : boxes) addBox("Box", b.center, b.half * 2.0f);
      GameObject& player = addPlayer(rng);
      addEnemies(enemies, chase, player, boxes, rng);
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

  std::printf("level: %d enemies (%s), %d boxes, %d idle objects, %d frames after %d warm-up at 1/60 s\n",
              enemies, describe(chase).c_str(), kBoxCount, kLevelIdleObjects, kTimedFrames, kWarmupFrames);
  std::printf("  load frame %.1f ms; navmesh bake %.1f ms (%d tiles, %d polygons)\n", loadMs, bakeMs,
              nav.mesh().tileCount(), nav.mesh().polygonCount());
  g_tally = {};
  const NavPathStats pathsAtStart = nav.pathStats();
  printStats(timeFrames(engine));
  printSightAndPaths(chase, pathStatsSince(nav.pathStats(), pathsAtStart));
  printOutcome();
}

void runIdleOnly() {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  addIdleObjects(kIdleOnlyObjects);
  std::printf("idle: %d objects with an empty every-frame hook, nothing else, %d frames after %d warm-up\n",
              kIdleOnlyObjects, kTimedFrames, kWarmupFrames);
  printStats(timeFrames(engine));
}

// Reads a whole number from `least` to 100,000; false when the text is anything else.
bool parseCount(const char* text, int least, int& out) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < least || n > 100000) return false;
  out = static_cast<int>(n);
  return true;
}

// Reads "--enemies N [--repath K | --straight]"; false when the arguments are anything else.
bool parseLevelRun(int argc, char** argv, int& enemies, Chase& chase) {
  if (argc < 3 || std::strcmp(argv[1], "--enemies") != 0 || !parseCount(argv[2], 0, enemies)) return false;
  if (argc == 3) return true;
  if (argc == 4 && std::strcmp(argv[3], "--straight") == 0) {
    chase.straight = true;
    return true;
  }
  return argc == 5 && std::strcmp(argv[3], "--repath") == 0 && parseCount(argv[4], 1, chase.repathFrames);
}

void runEverything() {
  for (const Chase chase : {Chase{false, 1}, Chase{false, kDefaultRepathFrames}, Chase{true, kDefaultRepathFrames}})
    for (int n : {4, 16, 64}) runLevel(n, chase);
  runIdleOnly();
}

}  // namespace

int main(int argc, char** argv) {
  setLogLevel(LogLevel::Warning);
  int enemies = 0;
  Chase chase;
  if (argc == 1) {
    runEverything();
  } else if (argc == 2 && std::strcmp(argv[1], "--idle-only") == 0) {
    runIdleOnly();
  } else if (parseLevelRun(argc, argv, enemies, chase)) {
    runLevel(enemies, chase);
  } else {
    std::fprintf(stderr, "usage: %s [--enemies N [--repath K | --straight] | --idle-only]\n", argv[0]);
    return 2;
  }
  return 0;
}
