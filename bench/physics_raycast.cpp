// 1,000 ray casts against a level of 2,000 colliders (floor tiles, walls, crates, barrels, pillars,
// props and a few triangle meshes): Physics::raycast against Bullet's own rayTest with
// ClosestRayResultCallback on the same world, in the same run. The gap between the two is the
// cost of our filtering (layers, triggers, rays that start inside a collider) and hit record.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

using namespace engine;

namespace {

constexpr int kColliders = 2000;
constexpr int kRays = 1000;
constexpr float kRange = 100.0f;
constexpr float kHalfWorld = 100.0f;

struct Ray {
  Vec3 origin, dir;
};

// Builds the colliders and the rays once from a fixed seed, then only hands them out: rays() and
// bullet() let both benchmarks cast the same rays into the same world.
class Level {
 public:
  Level() {
    world_ = &engine_.addSystem<PhysicsWorld>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kHalfWorld, kHalfWorld), unit(0.0f, 1.0f);
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-4, 0, -4}, {4, 0, -4}, {4, 0, 4}, {-4, 0, 4}, {0, 3, 0}};
    // Four sloping sides that meet at vertex 4, 3 m up, with no base. All the roofs share this one
    // mesh.
    mesh->indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};  // a pyramid roof
    int made = 0;
    // Counts every object it creates, so the tiles count toward kColliders, and gives each a
    // random yaw.
    auto at = [&](const char* name, const Vec3& p) -> GameObject& {
      ++made;
      GameObject& o = GameObject::create(name);
      o.transform().setPosition(p);
      o.transform().setEulerAngles({0, unit(rng) * 360.0f, 0});
      return o;
    };
    for (int x = -10; x < 10; ++x)  // 400 floor tiles
      for (int z = -10; z < 10; ++z) at("Tile", {x * 10.0f + 5, -0.5f, z * 10.0f + 5}).addComponent<BoxCollider>().size = {10, 1, 10};
    // Starts at 400 after the tiles, so the 1,600 left make 200 rounds of eight: 600 walls, 400
    // crates, 200 barrels, 200 props and 200 roofs or zones. The kind is chosen from the count
    // before at() raises it.
    while (made < kColliders) {
      Vec3 p{pos(rng), 0, pos(rng)};
      switch (made % 8) {
        case 0: case 1: case 2: at("Wall", p + Vec3(0, 2, 0)).addComponent<BoxCollider>().size = {6, 4, 0.4f}; break;
        case 3: case 4: at("Crate", p + Vec3(0, 0.5f, 0)).addComponent<BoxCollider>(); break;
        case 5: at("Barrel", p + Vec3(0, 0.6f, 0)).addComponent<CapsuleCollider>().height = 1.2f; break;
        case 6: at("Prop", p + Vec3(0, 0.4f, 0)).addComponent<SphereCollider>().radius = 0.4f; break;
        default: {
          // One in eight of these is a roof, when the count is 455, 519 and so on up to 1991: 25
          // roofs and 175 trigger zones.
          if (made % 64 == 7) at("Roof", p + Vec3(0, 4, 0)).addComponent<MeshCollider>().mesh = mesh;
          else at("Zone", p + Vec3(0, 1, 0)).addComponent<BoxCollider>().isTrigger = true;
        }
      }
    }
    world_->optimizeBroadphase();
    engine_.runFrame(0.02f);
    for (int i = 0; i < kRays; ++i) {
      // The vertical part runs from -0.21 to 0.09 before normalizing, so more rays slope down than
      // up. Unit length makes kRange a true distance in both benchmarks.
      Vec3 d{unit(rng) - 0.5f, (unit(rng) - 0.7f) * 0.3f, unit(rng) - 0.5f};
      rays_.push_back({{pos(rng), 1.6f, pos(rng)}, glm::normalize(d)});
    }
  }
  const std::vector<Ray>& rays() const { return rays_; }
  btDiscreteDynamicsWorld& bullet() { return world_->impl().world; }

 private:
  Engine engine_;
  PhysicsWorld* world_;
  std::vector<Ray> rays_;
};

// Built on the first call, which each benchmark makes before its timed loop, and then shared until
// the program exits.
Level& level() {
  static Level l;
  return l;
}

// Takes the hits of a single pass over the rays, not a sum over iterations, so the two benchmarks'
// counts can be compared directly.
void perRay(benchmark::State& state, int hits) {
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
  state.counters["ns_per_ray"] =
      benchmark::Counter(double(state.iterations()) * kRays, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsRaycast(benchmark::State& state) {
  Level& l = level();
  int hits = 0;
  for (auto _ : state) {
    // Reset every pass, so the count reported is that of the last one.
    hits = 0;
    RaycastHit hit;
    for (const Ray& r : l.rays()) hits += Physics::raycast(r.origin, r.dir, kRange, hit);
    benchmark::DoNotOptimize(hit);
  }
  perRay(state, hits);
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

void BM_BulletRayTest(benchmark::State& state) {
  Level& l = level();
  btDiscreteDynamicsWorld& world = l.bullet();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : l.rays()) {
      // Bullet takes two end points rather than a direction and a length, so the conversion and
      // the end point are part of the time measured here.
      btVector3 from = detail::toBt(r.origin), to = detail::toBt(r.origin + r.dir * kRange);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      hits += cb.hasHit();
      // Keeps the compiler from dropping the hit point, which nothing else reads.
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  perRay(state, hits);
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
