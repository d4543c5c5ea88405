// Order of the component hooks on scene loads, spawns, activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

using namespace engine;

namespace {

// Checks the order of component hooks by having Recorder append "id.hook" to this global list each
// time the engine calls one. A test builds objects, runs frames of a chosen length and compares
// the list with the order it expects, often clearing it in between to look at one phase. Some
// hooks run inside the call that causes them, such as awake on activation, while start, updates
// and destruction wait for a frame.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void awake() override { g_calls.push_back(id_ + ".awake"); }
  void onEnable() override { g_calls.push_back(id_ + ".enable"); }
  void start() override { g_calls.push_back(id_ + ".start"); }
  void update() override { g_calls.push_back(id_ + ".update"); }
  void fixedUpdate() override { g_calls.push_back(id_ + ".fixed"); }
  void lateUpdate() override { g_calls.push_back(id_ + ".late"); }
  void onDisable() override { g_calls.push_back(id_ + ".disable"); }
  void onDestroy() override { g_calls.push_back(id_ + ".destroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is global and outlives each fixture, so entries left by an earlier test must go
  // before the next one counts.
  void SetUp() override { g_calls.clear(); }
  // The fixed step equals the 0.02 frame used in most tests, so such a frame runs one fixed
  // update.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
};

TEST_F(LifecycleTest, SceneLoadAwakesAllBeforeAnyStartThenRunsFrameOrder) {
  engine.scenes().add("Test", 0, [](SceneBuild& b) {
    b.step("objects", [] {
      GameObject::create("A").addComponent<Recorder>("a");
      GameObject::create("B").addComponent<Recorder>("b");
    });
  });
  engine.scenes().load("Test");
  EXPECT_TRUE(g_calls.empty()) << "a load switches at the start of the next frame";
  engine.runFrame(0.02f);
  std::vector<std::string> want = {"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start",
                                   "a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late"};
  EXPECT_EQ(g_calls, want);
}

TEST_F(LifecycleTest, InactiveSubtreeWakesOnActivationAndDisabledParentBlocksChildren) {
  GameObject& parent = GameObject::create("P");
  // Deactivated before the child gets its Recorder, so adding the component must run no hook at
  // all.
  parent.setActive(false);
  GameObject& child = GameObject::create("C", &parent.transform());
  child.addComponent<Recorder>("c");
  engine.runFrame(0.02f);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  // Activation runs awake and enable inside this call, with no frame needed; start still waits for
  // the next frame.
  parent.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.enable"}));
  g_calls.clear();
  engine.runFrame(0.02f);
  EXPECT_EQ(g_calls.front(), "c.start");

  g_calls.clear();
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable", "c.enable"})) << "awake and start run once";
}

TEST_F(LifecycleTest, SpawnedPrefabIsBuiltWholeBeforeItsHooksAndStartsBeforeFirstUpdate) {
  Prefab prefab{"Pair", [] () -> GameObject& {
    GameObject& root = GameObject::create("Root");
    root.addComponent<Recorder>("r1");
    root.addComponent<Recorder>("r2");
    return root;
  }};
  // No frame has run when the hooks are checked, so awake and enable belong to the instantiate
  // call itself, and only start is left for the frame.
  GameObject& spawned = instantiate(prefab, {1, 2, 3}, kIdentity);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r1.awake", "r1.enable", "r2.awake", "r2.enable"}));
  EXPECT_EQ(spawned.transform().position(), Vec3(1, 2, 3));
  g_calls.clear();
  engine.runFrame(0.02f);
  EXPECT_EQ(g_calls[0], "r1.start");
  EXPECT_EQ(g_calls[1], "r2.start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& o = GameObject::create("Doomed");
  o.addComponent<Recorder>("d");
  Ref<GameObject> ref(o);
  engine.runFrame(0.02f);
  g_calls.clear();
  GameObject::destroy(o);
  EXPECT_TRUE(ref) << "still answers until the end of the frame";
  engine.runFrame(0.02f);
  EXPECT_FALSE(ref);
  // The frame also records updates, so only the tail of the list is compared: disable must come
  // directly before destroy.
  EXPECT_EQ(g_calls.back(), "d.destroy");
  EXPECT_EQ(g_calls[g_calls.size() - 2], "d.disable");
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
  Ref<GameObject> ref(GameObject::create("Later"));
  GameObject::destroy(*ref, 0.1f);
  // Four frames give 0.08 of the 0.1 delay. The 50 paused frames add nothing, and two more at
  // normal scale reach 0.12.
  engine.runFrames(4, 0.02f);
  EXPECT_TRUE(ref);
  engine.setTimeScale(0.0f);
  engine.runFrames(50, 0.02f);
  EXPECT_TRUE(ref) << "paused time never reaches the delay";
  engine.setTimeScale(1.0f);
  engine.runFrames(2, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtZero) {
  GameObject::create("F").addComponent<Recorder>("f");
  engine.runFrame(0.02f);
  auto count = [] { return std::count(g_calls.begin(), g_calls.end(), "f.fixed"); };
  g_calls.clear();
  // 0.1 of frame time holds five steps of 0.02, and the frame before it used up its own 0.02
  // exactly.
  engine.runFrame(0.1f);
  EXPECT_EQ(count(), 5);
  g_calls.clear();
  engine.setTimeScale(0.0f);
  engine.runFrame(0.1f);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "f.update"), 1) << "updates run with zero delta";
  engine.setTimeScale(1.0f);
  g_calls.clear();
  engine.runFrame(1.0f);
  // A frame of 1.0 is cut to 1/3, which would still hold 16 steps of 0.02, so the 8 counted below
  // comes from the separate cap on steps.
  EXPECT_NEAR(engine.clock().deltaTime, 1.0f / 3.0f, 1e-6) << "long frames are clamped";
  EXPECT_EQ(count(), 8) << "capped steps per frame";
}

}  // namespace
