// Frame cost of a level-sized scene: 2,000 props (crates, barrels, containers, figures) at
// 1280x720 with sky, fog, a sun and point lights, tracers, smoke and the gun camera over the main
// view, drawn by Mesa's software GL. Batched (instanced) against one draw call per prop.
// Needs an X display: bench/render_sandbox.sh runs it under Xvfb with LIBGL_ALWAYS_SOFTWARE=1.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "game/scenes/art_meshes.h"

using namespace engine;

namespace {

constexpr int kProps = 2000;
// The gun and arms sit on this layer; the main camera's mask leaves it out and the gun camera's
// mask holds nothing else, so both masks have to follow this one number.
constexpr int kGunLayer = 9;

void addProp(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const Vec3& at, float yaw) {
  GameObject& o = GameObject::create("Prop");
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0, yaw, 0});
  o.addComponent<MeshRenderer>(mesh, material);
}

// Each prop draws x, z and yaw from rnd in that order, so with a fixed seed the layout repeats;
// the lamps and tracers draw from the same sequence afterwards, and changing kProps moves them
// too.
void buildProps(Random& rnd) {
  const std::shared_ptr<Mesh> meshes[] = {game::crateMesh(), game::barrelMesh(), game::containerMesh(), game::humanoidMesh()};
  // The shares must add up to 100: pick runs from 0 to 99, and a smaller sum would let the loop
  // below read past the array.
  const int share[] = {40, 25, 10, 25};  // percent of the props
  const auto plain = Material::make(Vec4(1.0f));
  const auto worn = Material::make({0.8f, 0.8f, 0.75f, 1.0f});
  for (int i = 0; i < kProps; ++i) {
    // Walks down the shares until pick falls inside one. For i = 1300, pick is 65; taking off 40
    // and then 25 leaves 0, below the containers' 10, so kind is 2. Props 0 to 799 are crates, 800
    // to 1299 barrels, 1300 to 1499 containers and the rest figures.
    int pick = i * 100 / kProps, kind = 0;
    while (pick >= share[kind]) pick -= share[kind++];
    const Vec3 at{rnd.range(-80.0f, 80.0f), 0.0f, rnd.range(-80.0f, 80.0f)};
    // Alternating by index gives every mesh both materials, so the props come in eight mesh and
    // material pairs.
    addProp(meshes[kind], i % 2 ? plain : worn, at, rnd.range(0.0f, 360.0f));
  }
  GameObject& ground = GameObject::create("Ground");
  ground.transform().setLocalScale({20, 1, 20});
  ground.addComponent<MeshRenderer>(primitiveMesh(Primitive::Plane), Material::make({0.35f, 0.37f, 0.33f, 1}));
}

void buildLightsAndEffects(Random& rnd) {
  Environment env;
  env.fog.mode = FogMode::Linear;
  env.fog.start = 30.0f;
  // The main camera stands at z -75, so a prop in a far corner is about 174 units off: past the
  // fog's end, but still inside the far plane of 200.
  env.fog.end = 140.0f;
  GameObject::create("Settings").addComponent<RenderSettings>(env);
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>(LightType::Directional);
  for (int i = 0; i < 8; ++i) {
    GameObject& lamp = GameObject::create("Lamp");
    lamp.transform().setPosition({rnd.range(-40.0f, 40.0f), 3.0f, rnd.range(-40.0f, 40.0f)});
    Light& l = lamp.addComponent<Light>(LightType::Point);
    l.setRange(12.0f);
    l.setIntensity(2.0f);
  }
  for (int i = 0; i < 10; ++i) {
    LineRenderer& tracer = GameObject::create("Tracer").addComponent<LineRenderer>();
    tracer.setPositions({{0.3f, 1.5f, -70.0f}, {rnd.range(-20.0f, 20.0f), 1.0f, rnd.range(-20.0f, 40.0f)}});
  }
  ParticleSettings smoke;
  smoke.rateOverTime = 60.0f;
  smoke.startLifetime = {1.0f, 2.0f};
  smoke.startSpeed = {0.5f, 1.5f};
  smoke.startColor = {0.7f, 0.7f, 0.7f, 0.5f};
  smoke.colorAtEnd = {1, 1, 1, 0};
  GameObject& puff = GameObject::create("Smoke");
  puff.transform().setPosition({0, 1, -60});
  puff.transform().setEulerAngles({-90, 0, 0});
  puff.addComponent<ParticleSystem>(smoke);
}

void buildCameras() {
  GameObject& view = GameObject::create("Main Camera");
  view.setTag("MainCamera");
  view.transform().setPosition({0, 1.7f, -75});
  view.transform().setEulerAngles({5, 10, 0});
  Camera& main = view.addComponent<Camera>();
  main.setCullingMask(kAllLayers & ~Layers::bit(kGunLayer));
  main.setClipPlanes(0.1f, 200.0f);
  GameObject& gunView = GameObject::create("Gun Camera", &view.transform());
  Camera& gunCam = gunView.addComponent<Camera>();
  gunCam.setDepth(1);
  gunCam.setFieldOfView(32.0f);
  // Clearing depth but not colour keeps the main view behind the gun and stops nearby props from
  // cutting into it.
  gunCam.setClearFlags(CameraClear::DepthOnly);
  gunCam.setCullingMask(Layers::bit(kGunLayer));
  GameObject& gun = GameObject::create("Gun", &gunView.transform());
  gun.setLayer(kGunLayer);
  gun.transform().setLocalPosition({0.15f, -0.2f, 0.35f});
  gun.addComponent<MeshRenderer>(game::gunMesh(), Material::make(Vec4(1.0f)));
  GameObject& arms = GameObject::create("Arms", &gun.transform());
  arms.setLayer(kGunLayer);
  arms.addComponent<MeshRenderer>(game::armsMesh(), Material::make(Vec4(1.0f)));
}

void BM_RenderSandbox(benchmark::State& state) {
  Engine engine;
  // Vsync stays off, or waiting for the display refresh would count as frame time.
  auto window = Window::open({.title = "render sandbox", .width = 1280, .height = 720, .vsync = false});
  if (!window) {
    state.SkipWithError("no window (run bench/render_sandbox.sh, which starts Xvfb)");
    return;
  }
  Platform& platform = engine.addSystem<Platform>(PlatformConfig{}, std::move(window));
  RenderSystem& render = engine.addSystem<RenderSystem>(platform);
  render.setBatching(state.range(0) != 0);
  // The same seed for both arguments gives the batched and unbatched runs the same scene.
  Random rnd(7);
  buildProps(rnd);
  buildLightsAndEffects(rnd);
  buildCameras();
  engine.runFrames(30, 1.0f / 60.0f);  // smoke builds up, caches fill
  for (auto _ : state) {
    engine.runFrame(1.0f / 60.0f);
    glFinish();  // count the drawing, not just handing it to the driver
  }
  const RenderStats& s = render.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["culled"] = s.culled;
  state.counters["triangles"] = s.triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Software GL rasterises on worker threads, which the main thread's CPU time leaves out, so wall
// time is measured; the fps rate is divided by it too.
BENCHMARK(BM_RenderSandbox)->ArgName("batched")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
