// Scene loads: background loads held at 0.9, kept objects, statics, progress that follows real steps.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// One count shared by all instances, so a test can tell how many objects woke without finding
// them. SetUp resets it, as statics carry over between tests.
struct Counter : Component {
  static inline int awakes = 0;
  void awake() override { ++awakes; }
};

class SceneTest : public ::testing::Test {
 protected:
  // Registers both scenes but loads neither, so a test starts with no active scene.
  void SetUp() override {
    Counter::awakes = 0;
    engine.scenes().add("First", 0, [](SceneBuild& b) {
      b.step("one", [] { GameObject::create("FirstObject").addComponent<Counter>(); });
    });
    engine.scenes().add("Second", 1, [](SceneBuild& b) {
      // The index is captured by value because the steps run after this loop has ended. Each step
      // makes one object, Part0 to Part3, so progress moves in quarters.
      for (int i = 0; i < 4; ++i)
        b.step("part", [i] { GameObject::create("Part" + std::to_string(i)).addComponent<Counter>(); });
    });
  }
  Engine engine;
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  engine.scenes().load("First");
  engine.runFrame(0.02f);
  GameObject& kept = GameObject::create("Kept");
  GameObject::dontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> first(GameObject::find("FirstObject"));
  // An ordinary static, set before the load to show that a scene switch does not reset program
  // state.
  static int statics = 0;
  statics = 42;

  auto op = engine.scenes().loadAsync("Second");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  // The four steps take four frames; the other four show that progress stays put without
  // permission to switch.
  for (int i = 0; i < 8; ++i) {
    engine.runFrame(0.02f);
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress[0], 0.9f * 0.25f) << "one real step a frame";
  EXPECT_FLOAT_EQ(progress[3], 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(first) << "the old scene runs on while the new one waits";
  EXPECT_EQ(Counter::awakes, 1) << "the new scene's objects stay dormant";
  EXPECT_EQ(GameObject::find("Part0"), nullptr);

  op->allowSceneActivation = true;
  engine.runFrame(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().active().name, "Second");
  EXPECT_FALSE(first);
  EXPECT_TRUE(keptRef);
  // One from FirstObject and four from the parts, which all woke at the switch.
  EXPECT_EQ(Counter::awakes, 5);
  EXPECT_NE(GameObject::find("Part3"), nullptr);
  EXPECT_EQ(statics, 42);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6);
}

TEST_F(SceneTest, LoadByBuildIndexSwitchesNextFrameAndUnknownNamesAreIgnored) {
  engine.scenes().load("NoSuchScene");
  engine.runFrame(0.02f);
  EXPECT_EQ(engine.scenes().active().name, "");
  engine.scenes().load(1);
  // The request alone changes nothing; the switch comes with the next frame.
  EXPECT_EQ(engine.scenes().active().name, "");
  engine.runFrame(0.02f);
  EXPECT_EQ(engine.scenes().active().name, "Second");
  EXPECT_EQ(engine.scenes().active().buildIndex, 1);
  // An unknown name gives a null handle, so a caller that may have a wrong name must check before
  // using it.
  EXPECT_EQ(engine.scenes().loadAsync("Nope"), nullptr);
}

TEST_F(SceneTest, ObjectsABuilderMakesOutsideItsStepsJoinTheNewScene) {
  engine.scenes().add("Direct", 2, [](SceneBuild&) { GameObject::create("MadeDirectly").addComponent<Counter>(); });
  engine.scenes().load("Direct");
  EXPECT_EQ(Counter::awakes, 0) << "dormant until the switch";
  engine.runFrame(0.02f);
  EXPECT_NE(GameObject::find("MadeDirectly"), nullptr);
  EXPECT_EQ(Counter::awakes, 1);
}

TEST_F(SceneTest, AStepThatAsksForAnotherSceneHandsTheLoadOverToIt) {
  // A boot scene whose only work is to open the next one, at once or in the background; what the
  // superseded step made never wakes.
  for (bool async : {false, true}) {
    // Registered again on each pass so that the step carries that pass's choice, held by value
    // since it runs later.
    engine.scenes().add("Boot", 3, [async](SceneBuild& b) {
      b.step("next", [async] {
        GameObject::create("BootLeftover").addComponent<Counter>();
        // The returned handle is dropped at once, and the load still has to complete.
        if (async) engine::Engine::current().scenes().loadAsync("First");
        else engine::Engine::current().scenes().load("First");
        // Made after the request, when the Boot load is already superseded; it must vanish like
        // the one made before.
        GameObject::create("BootLeftoverAfter").addComponent<Counter>();
      });
    });
    Counter::awakes = 0;
    engine.scenes().load("Boot");
    engine.runFrames(3, 0.02f);
    EXPECT_EQ(engine.scenes().active().name, "First") << (async ? "async" : "at once");
    EXPECT_EQ(Counter::awakes, 1) << "only the first scene's object woke";
    // A search from position 0 gives npos unless the name begins with the prefix, so this covers
    // both leftovers.
    for (GameObject* o : engine.objects()) EXPECT_EQ(o->name().rfind("BootLeftover", 0), std::string::npos);
  }
}

// Loading the scene that is already active is not a no-op: the old object goes, a new one of the
// same name is built, and the two builds give two awakes.
TEST_F(SceneTest, ReloadingTheSameSceneRebuildsIt) {
  engine.scenes().load("First");
  engine.runFrame(0.02f);
  Ref<GameObject> old(GameObject::find("FirstObject"));
  engine.scenes().load("First");
  engine.runFrame(0.02f);
  EXPECT_FALSE(old);
  EXPECT_NE(GameObject::find("FirstObject"), nullptr);
  EXPECT_EQ(Counter::awakes, 2);
}

}  // namespace
