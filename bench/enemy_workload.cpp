// The level workload with the game's own enemies: the level, player and idle objects of the level
// workload (workload_level.h), and at its seeded spawn points N enemies built from the templates the
// gameplay scene gives its level controller (soldierTemplates(), zombieTemplate()), each with its
// AI, animator, hit zones and navigation agent, the soldiers firing their physical bullets. They are
// spawned after the navigation bake, as waves are, and set on the player as a hurt enemy's alarm
// would set them: the soldiers' shared alarm is raised, and the zombies (which have none) see across
// the whole level, so every enemy chases as the engine-only ones do. The player has no health to
// lose; a probe takes the bullets' damage message and counts it, so the run stays steady.
// Stepped at 1/60 s like the engine-only workload, with the systems a headless game run has for
// these enemies (physics, animation, navigation, tweens, silent audio).
//
//   bench_enemy_workload                                      every run: 4, 16 and 64 of each kind
//   bench_enemy_workload --soldiers N | --zombies N | --mixed N   one run (mixed: soldiers and zombies in turn)
//
// Depends on workload_level.h, engine core/physics/nav/animation/audio/tween and the game's enemy
// templates, AIs and level controller.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/workload_level.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/zombie_ai.h"
#include "game/core/app_paths.h"
#include "game/core/app_setup.h"
#include "game/gameplay/game_manager.h"
#include "game/scenes/soldier_templates.h"
#include "game/scenes/zombie_template.h"

using namespace engine;
using namespace workload;

namespace {

constexpr float kZombieSightAcrossTheLevel = kLevelSize * 1.5f;

enum class Kind { Soldiers, Zombies, Mixed };

const char* describe(Kind kind) {
  switch (kind) {
    case Kind::Soldiers: return "soldiers";
    case Kind::Zombies: return "zombies";
    case Kind::Mixed: return "soldiers and zombies in turn";
  }
  return "";
}

// Takes the damage message the soldiers' bullets send, as the player's health would.
class DamageProbe : public Component {
 public:
  int hits = 0;
  float taken = 0.0f;

  void Damage(float amount) {
    ++hits;
    taken += amount;
  }
  const MessageTable* messageTable() const override {
    static const MessageTable table = MessageTable().on("Damage", &DamageProbe::Damage);
    return &table;
  }
};

// The spawned enemies' minds, read after each timed frame for what they did.
struct Enemies {
  std::vector<game::EnemyAIController*> soldiers;
  std::vector<game::ZombieAI*> zombies;
  std::vector<Animator*> zombiePoses;
};

// What the enemies did over the timed frames.
struct Tally {
  long enemyFrames = 0, sightings = 0;
  long zombieFrames = 0, striking = 0;
  long bulletsInFlight = 0;  // summed over the frames
};

bool spawnsSoldier(Kind kind, int index) {
  return kind == Kind::Soldiers || (kind == Kind::Mixed && index % 2 == 0);
}

Enemies spawnEnemies(Kind kind, const std::vector<Vec3>& points) {
  const std::vector<Prefab> soldiers = game::soldierTemplates();
  const Prefab zombie = game::zombieTemplate();
  Enemies made;
  for (size_t i = 0; i < points.size(); ++i) {
    if (spawnsSoldier(kind, static_cast<int>(i))) {
      GameObject& o = instantiate(soldiers[i % soldiers.size()], points[i]);
      made.soldiers.push_back(o.getComponent<game::EnemyAIController>());
    } else {
      GameObject& o = instantiate(zombie, points[i]);
      auto* mind = o.getComponent<game::ZombieAI>();
      mind->PlayerDetectDistance = kZombieSightAcrossTheLevel;
      made.zombies.push_back(mind);
      made.zombiePoses.push_back(o.getComponentInChildren<Animator>());
    }
  }
  return made;
}

long bulletsInFlight(const Engine& engine) {
  long n = 0;
  for (const GameObject* o : engine.objects()) n += o->name() == "EnemyBullet" ? 1 : 0;
  return n;
}

void tallyFrame(const Engine& engine, const Enemies& enemies, Tally& tally) {
  for (const auto* s : enemies.soldiers) tally.sightings += s->seesPlayer() ? 1 : 0;
  for (const auto* z : enemies.zombies) tally.sightings += z->playerOnFront() ? 1 : 0;
  for (const auto* pose : enemies.zombiePoses) tally.striking += pose->getBool("Shoot") ? 1 : 0;
  tally.enemyFrames += static_cast<long>(enemies.soldiers.size() + enemies.zombies.size());
  tally.zombieFrames += static_cast<long>(enemies.zombies.size());
  tally.bulletsInFlight += bulletsInFlight(engine);
}

void printTally(const Tally& tally, const DamageProbe& probe, const NavPathStats& paths) {
  std::printf("  sight: the player (or a body) seen in %.1f %% of %ld enemy frames\n",
              percent(static_cast<double>(tally.sightings), static_cast<double>(tally.enemyFrames)), tally.enemyFrames);
  std::printf("  bullets: %.1f in flight on average; %d hit the player for %.0f damage\n",
              static_cast<double>(tally.bulletsInFlight) / kTimedFrames, probe.hits, probe.taken);
  if (tally.zombieFrames > 0)
    std::printf("  zombies striking in %.1f %% of %ld zombie frames\n",
                percent(static_cast<double>(tally.striking), static_cast<double>(tally.zombieFrames)),
                tally.zombieFrames);
  std::printf("  path requests: %llu, %llu of them a full search\n", static_cast<unsigned long long>(paths.requests),
              static_cast<unsigned long long>(paths.fullSearches));
}

// What the scene's build step leaves for the run: the player's probe and where the enemies go.
struct LevelParts {
  DamageProbe* probe = nullptr;
  std::vector<Vec3> spawnPoints;
};

// The level controller only for its player reference, which the AIs read as they start; left
// inactive, it runs nothing of a level.
void addLevelController(GameObject& player) {
  GameObject& level = GameObject::create("GameManager");
  level.setActive(false);
  game::GameManager::instance = &level.addComponent<game::GameManager>();
  game::GameManager::instance->Player = player.transform();
}

void buildLevel(int enemies, LevelParts& parts) {
  std::mt19937 rng(kSeed);
  const std::vector<Box> boxes = addGround(rng);
  GameObject& player = addPlayer(rng);
  parts.probe = &player.addComponent<DamageProbe>();
  parts.spawnPoints = enemySpawnPoints(enemies, boxes, rng);
  addIdleObjects(kLevelIdleObjects);
  addLevelController(player);
}

Engine& addSystems(Engine& engine) {
  engine.addSystem<PhysicsWorld>();
  engine.addSystem<AnimationSystem>(engine);
  engine.addSystem<NavigationSystem>(engine);
  engine.addSystem<TweenSystem>(engine);
  engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  return engine;
}

void runLevel(int count, Kind kind) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = kSeed}};
  addSystems(engine);
  auto parts = std::make_shared<LevelParts>();
  engine.scenes().add("Level", 0, [count, parts](SceneBuild& b) {
    b.step("level", [count, parts] { buildLevel(count, *parts); });
  });
  engine.scenes().load("Level");
  engine.runFrame(kDt);  // switches in the level, which bakes the mesh
  const Enemies enemies = spawnEnemies(kind, parts->spawnPoints);
  engine.runFrame(kDt);  // the enemies start, each calming the alarm as it is placed
  game::EnemyAIController::isPlayerDetected = true;

  std::printf("level: %d %s (the game's enemy templates), %d boxes, %d idle objects, %d frames after %d warm-up\n",
              count, describe(kind), kBoxCount, kLevelIdleObjects, kTimedFrames, kWarmupFrames);
  g_shots = {};
  Tally tally;
  auto& nav = *engine.system<NavigationSystem>();
  const NavPathStats pathsAtStart = nav.pathStats();
  printStats(timeFrames(engine, [&] { tallyFrame(engine, enemies, tally); }));
  printTally(tally, *parts->probe, pathStatsSince(nav.pathStats(), pathsAtStart));
  printOutcome();
  game::GameManager::instance = nullptr;
}

// Reads "--soldiers N", "--zombies N" or "--mixed N" with N from 0 to 10,000; false otherwise.
bool parseRun(int argc, char** argv, int& count, Kind& kind) {
  if (argc != 3) return false;
  const std::string flag = argv[1];
  if (flag == "--soldiers") kind = Kind::Soldiers;
  else if (flag == "--zombies") kind = Kind::Zombies;
  else if (flag == "--mixed") kind = Kind::Mixed;
  else return false;
  char* end = nullptr;
  const long n = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || n < 0 || n > 10000) return false;
  count = static_cast<int>(n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setLogLevel(LogLevel::Warning);
  game::useAssetFolder(game::AppPaths{}.assetDir);
  int count = 0;
  Kind kind = Kind::Soldiers;
  if (argc == 1) {
    for (const Kind k : {Kind::Soldiers, Kind::Zombies, Kind::Mixed})
      for (int n : {4, 16, 64}) runLevel(n, k);
  } else if (parseRun(argc, argv, count, kind)) {
    runLevel(count, kind);
  } else {
    std::fprintf(stderr, "usage: %s [--soldiers N | --zombies N | --mixed N]\n", argv[0]);
    return 2;
  }
  return 0;
}
