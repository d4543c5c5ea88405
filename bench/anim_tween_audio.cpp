// Late-phase cost of the animation, tween and audio systems per frame, with many users of each:
// posed clip players, animators with transitions, running tweens, and sounding sources (silent
// back end, so the figure is the engine's own bookkeeping, not the device mixer).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

// Times Engine::runFrame at a fixed step of 1/60 s, one system at a time. Each benchmark builds
// its own Engine with just the system it measures, then creates as many objects as its Arg says.
// That setup comes before the state loop and so stays out of the timing. After the loop, perItem
// turns the frame time into a cost per item, which makes runs with different counts comparable.
constexpr float kFrame = 1.0f / 60.0f;

void perItem(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  // The rate is items per second, and inverting it gives seconds per item, which the library
  // prints with an SI suffix. For example, 1000 items in a 50 us frame is 2e7 items per second,
  // shown as 50n.
  state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ClipPlayersPosing(benchmark::State& state) {
  Engine engine;
  engine.addSystem<AnimationSystem>(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& p = GameObject::create("Gun").addComponent<ClipPlayer>();
    // One cycle is 0.8 s, or 48 frames, so looping is what keeps the players posing through a
    // longer run.
    p.addState("Walk", 0.8f, poses::bob(0.02f, 0.01f, 1.0f), WrapMode::Loop);
    p.play("Walk");
  }
  for (auto _ : state) engine.runFrame(kFrame);
  perItem(state, n);
}
BENCHMARK(BM_ClipPlayersPosing)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsWithParameters(benchmark::State& state) {
  Engine engine;
  engine.addSystem<AnimationSystem>(engine);
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("speed", ParameterType::Float).addParameter("shoot", ParameterType::Trigger);
  c->addState({"Idle", 1.0f}).addState({"Run", 0.6f, 1.0f, true, poses::bob(0.02f, 0.01f)});
  c->addState({"Shoot", 0.2f, 1.0f, false});
  c->addTransition({"Idle", "Run", {{"speed", ConditionMode::Greater, 0.5f}}, -1.0f, 0.1f})
      .addTransition({"Run", "Idle", {{"speed", ConditionMode::Less, 0.5f}}, -1.0f, 0.1f})
      .addTransition({"", "Shoot", {{"shoot", ConditionMode::If}}})
      .addTransition({"Shoot", "Idle", {}, 1.0f});
  const int n = static_cast<int>(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < n; ++i) {
    auto& a = GameObject::create("Soldier").addComponent<Animator>();
    // All the animators are given the one controller built above.
    a.setController(c);
    animators.push_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    // The target changes every 30 frames: 0 for frames 0-29, 1 for 30-59, then 0 again. The two
    // values lie on either side of the 0.5 threshold in the Idle and Run transitions. These calls
    // are inside the timed loop, so their cost is part of the figure.
    for (Animator* a : animators) a->setFloat("speed", (frame / 30) % 2 ? 1.0f : 0.0f, 0.2f, kFrame);
    engine.runFrame(kFrame);
    ++frame;
  }
  perItem(state, n);
}
BENCHMARK(BM_AnimatorsWithParameters)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RunningTweens(benchmark::State& state) {
  Engine engine;
  engine.addSystem<TweenSystem>(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {  // long enough that every measured frame has all of them running
    Transform& t = GameObject::create("Crate").transform();
    moveAlongPath(t, {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, 1e6f, PathType::CatmullRom);
    shakeScale(t, 1e6f, {0, 1, 0});
  }
  for (auto _ : state) engine.runFrame(kFrame);
  // Each crate carries two tweens, a path and a shake, so 1000 crates count as 2000 items.
  perItem(state, 2 * n);
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SoundingSources(benchmark::State& state) {
  Engine engine;
  engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  auto clip = AudioClip::fromSamples("hum", std::vector<int16_t>(16000, 100), 1, 16000);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& s = GameObject::create("Speaker").addComponent<AudioSource>();
    s.setClip(clip);
    // The clip's 16000 samples at 16000 per second last one second, about 60 frames; looping keeps
    // the sources playing beyond that.
    s.setLoop(true);
    s.setSpatial(true);
    s.play();
  }
  for (auto _ : state) engine.runFrame(kFrame);
  perItem(state, n);
}
BENCHMARK(BM_SoundingSources)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
