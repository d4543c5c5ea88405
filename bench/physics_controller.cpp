// 200 capsule controllers walking a level of floor tiles, walls, crates and steps: the cost of one
// frame's 200 moves (collide-and-slide, step climbing, ground finding), and of that frame with its
// physics step, in which the controllers' contacts with the level are tracked as well.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr int kControllers = 200;
constexpr float kFrame = 0.02f;
constexpr float kHalfWorld = 50.0f;

// Each Crowd owns its engine, and its fixed seed gives both benchmarks the same start. walkers_
// keeps bare pointers to controllers held by the scene's objects, so a walker must not be
// destroyed while the crowd is in use.
class Crowd {
 public:
  Crowd() {
    world_ = &engine_.addSystem<PhysicsWorld>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kHalfWorld, kHalfWorld), unit(0.0f, 1.0f);
    // Each box takes one draw for its yaw as well as those for its position, so adding or
    // reordering boxes changes the whole layout after them.
    auto box = [&](const Vec3& p, const Vec3& size) {
      GameObject& o = GameObject::create("Level");
      o.transform().setPosition(p);
      o.transform().setEulerAngles({0, unit(rng) * 360.0f, 0});
      o.addComponent<BoxCollider>().size = size;
    };
    // 100 tiles centred from -45 to 45 on both axes. A centre at -0.5 with a thickness of 1 puts
    // their tops at y = 0, where the walls, crates and steps below stand.
    for (int x = -5; x < 5; ++x)
      for (int z = -5; z < 5; ++z) box({x * 10.0f + 5, -0.5f, z * 10.0f + 5}, {10, 1, 10});
    for (int i = 0; i < 300; ++i) box({pos(rng), 2, pos(rng)}, {6, 4, 0.4f});
    for (int i = 0; i < 300; ++i) box({pos(rng), 0.5f, pos(rng)}, {1, 1, 1});
    for (int i = 0; i < 200; ++i) box({pos(rng), 0.1f, pos(rng)}, {3, 0.2f, 3});
    for (int i = 0; i < kControllers; ++i) {
      GameObject& o = GameObject::create("Walker");
      o.transform().setPosition({pos(rng), 0.5f, pos(rng)});
      auto& cc = o.addComponent<CharacterController>();
      cc.center = {0, 1, 0};
      float a = unit(rng) * 6.2832f;
      walkers_.push_back({&cc, Vec3(std::cos(a), 0, std::sin(a)) * 4.0f});
    }
    // Done once the last collider is in; the frame after it also runs here, outside the timed
    // loops.
    world_->optimizeBroadphase();
    engine_.runFrame(kFrame);
  }

  /// One frame of walking: each controller moves 4 m/s along its heading with gravity.
  void moveAll() {
    for (Walker& w : walkers_) {
      // A grounded walker keeps a downward speed of 1 m/s, so its next move still presses on the
      // floor. In the air it gains 0.1962 m/s a frame: -1, then -1.1962, then -1.3924.
      w.fall = w.cc->isGrounded() ? -1.0f : w.fall - 9.81f * kFrame;
      w.cc->move((w.heading + Vec3(0, w.fall, 0)) * kFrame);
      // A quarter turn about the vertical that keeps the speed: (4, 0, 0) becomes (0, 0, 4). The
      // edge test below may then reverse the new heading in the same frame.
      if (w.cc->collisionFlags() & kCollisionSides) w.heading = Vec3(-w.heading.z, 0, w.heading.x);
      Vec3 p = w.cc->transform().position();
      if (std::abs(p.x) > kHalfWorld - 2 || std::abs(p.z) > kHalfWorld - 2) w.heading = -w.heading;
    }
  }
  void step() { world_->fixedStep(kFrame); }

 private:
  struct Walker {
    CharacterController* cc;
    Vec3 heading;
    float fall = 0.0f;
  };
  Engine engine_;
  PhysicsWorld* world_;
  std::vector<Walker> walkers_;
};

void perMove(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kControllers);
  // The rate is moves per second and kInvert turns it into seconds per move: 200 moves in 100 us
  // give 5e-7, which is 500 ns.
  state.counters["ns_per_move"] = benchmark::Counter(double(state.iterations()) * kControllers,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ControllerMoves(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) crowd.moveAll();
  perMove(state);
}
BENCHMARK(BM_ControllerMoves)->Unit(benchmark::kMicrosecond);

void BM_ControllerMovesAndStep(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    crowd.moveAll();
    crowd.step();
  }
  perMove(state);
}
BENCHMARK(BM_ControllerMovesAndStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
