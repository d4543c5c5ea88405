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
// on another engine, so the numbers above stay as they are. The level, the player and the timing
// are in workload_level.h, shared with the workload of the game's own enemies (enemy_workload.cpp).
//
//   bench_level_workload                              every run: 4, 16 and 64 enemies each way
//                                                     (a path every frame, every 10 frames,
//                                                     straight), then the idle run
//   bench_level_workload --enemies N [--repath K]     one run, a new path every K frames (10)
//   bench_level_workload --enemies N --straight       one run, enemies walking straight at him
//   bench_level_workload --idle-only                  the 10,000 idle objects alone
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/workload_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"

using namespace engine;
using namespace workload;

namespace {

constexpr float kEnemySpeed = 3.5f;
constexpr float kEnemyStop = 2.5f;
constexpr int kDefaultRepathFrames = 10;

constexpr int kIdleOnlyObjects = 10000;

// What the enemies' sight rays found.
struct SightTally {
  long rays = 0;
  long sightings = 0;
};
SightTally g_sight;

// How the enemies go after the player.
struct Chase {
  bool straight = false;                    // by the capsule controller instead of the navigation mesh
  int repathFrames = kDefaultRepathFrames;  // on the mesh: a new path every this many frames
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
    ++g_sight.rays;
    if (Physics::raycast(from, to - transform().position(), distance, hit) && hit.gameObject() == &player)
      ++g_sight.sightings;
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

void addNavAgent(GameObject& enemy) {
  auto& agent = enemy.addComponent<NavMeshAgent>();
  agent.setSpeed(kEnemySpeed);
  agent.setStoppingDistance(kEnemyStop);
  agent.setRadius(kPlayerRadius);
  agent.setHeight(kPlayerHeight);
}

void addEnemies(int count, Chase chase, GameObject& player, const std::vector<Box>& boxes, std::mt19937& rng) {
  const std::vector<Vec3> points = enemySpawnPoints(count, boxes, rng);
  for (int i = 0; i < count; ++i) {
    GameObject& enemy = GameObject::create("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition(points[static_cast<size_t>(i)]);
    addCapsule(enemy, Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    if (!chase.straight) addNavAgent(enemy);
    enemy.addComponent<BenchEnemy>(Ref<GameObject>(player), chase, i % chase.repathFrames);
  }
}

// What the enemies saw and how their path requests were answered.
void printSightAndPaths(const Chase& chase, const NavPathStats& paths) {
  std::printf("  sight rays: %ld of %ld hit the player (%.1f %%)\n", g_sight.sightings, g_sight.rays,
              percent(static_cast<double>(g_sight.sightings), static_cast<double>(g_sight.rays)));
  if (chase.straight) return;
  std::printf("  path requests: %llu, %llu of them a full search (%.1f %%)\n",
              static_cast<unsigned long long>(paths.requests), static_cast<unsigned long long>(paths.fullSearches),
              percent(static_cast<double>(paths.fullSearches), static_cast<double>(paths.requests)));
}

std::string describe(const Chase& chase) {
  if (chase.straight) return "straight at the player";
  if (chase.repathFrames == 1) return "navmesh, a new path every frame";
  return "navmesh, a new path every " + std::to_string(chase.repathFrames) + " frames";
}

void runLevel(int enemies, Chase chase) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("Level", 0, [enemies, chase](SceneBuild& b) {
    b.step("level", [enemies, chase] {
      std::mt19937 rng(kSeed);
      const std::vector<Box> boxes = addGround(rng);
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
  g_shots = {};
  g_sight = {};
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
