// Animator: parameter kinds, damped floats, triggers used up by the transition that reads them,
// transition conditions and exit times, and cross-faded poses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

// At this step 30 frames make 0.6 s, ample for the 0.1 s Shoot state to end and return to Idle.
constexpr float kFrame = 0.02f;

// A fixed lift of one unit, whatever the time, so the object's height reads directly as the weight
// of this pose in a blend.
Pose raised(const PoseContext&) { return {{0, 1, 0}, {}}; }

// Idle <-> Shoot on the trigger "fire" (Shoot plays 0.1 s, then returns); Walk when "speed" > 0.5;
// Dead from any state when "dead" is set.
std::shared_ptr<AnimatorController> soldierController() {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("fire", ParameterType::Trigger)
      .addParameter("speed", ParameterType::Float)
      .addParameter("dead", ParameterType::Bool)
      .addParameter("weapon", ParameterType::Int, 1);
  // Walk alone is given a pose, so any height seen on the soldier comes from Walk.
  c->addState({"Idle", 1.0f})
      .addState({"Shoot", 0.1f, 1.0f, false})
      .addState({"Walk", 0.8f, 1.0f, true, raised})
      .addState({"Dead", 1.0f, 1.0f, false});
  // Shoot to Idle has no condition and relies on its exit time of 1, the state's full length. Idle
  // to Walk passes -1 to go without an exit time, so that the 0.2 s fade can follow it. The empty
  // source name stands for any state.
  c->addTransition({"Idle", "Shoot", {{"fire", ConditionMode::If}}})
      .addTransition({"Shoot", "Idle", {}, 1.0f})
      .addTransition({"Idle", "Walk", {{"speed", ConditionMode::Greater, 0.5f}}, -1.0f, 0.2f})
      .addTransition({"Walk", "Idle", {{"speed", ConditionMode::Less, 0.5f}}})
      .addTransition({"", "Dead", {{"dead", ConditionMode::If}}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator.setController(soldierController());
  }
  // Runs frames, counting how often the animator enters `state`.
  int visits(const char* state, int frames) {
    int count = 0;
    for (int i = 0; i < frames; ++i) {
      // Compares both sides of the frame, so a state already held at the call is not counted until
      // it has been left and entered again.
      bool before = animator.isInState(state);
      engine.runFrame(kFrame);
      count += !before && animator.isInState(state);
    }
    return count;
  }

  // Members are built in the order declared: the engine has to exist before the system, and the
  // soldier before the animator added to it.
  Engine engine;
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);
  GameObject& soldier = GameObject::create("Soldier");
  Animator& animator = soldier.addComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, DampedFloatConvergesWithoutOvershoot) {
  // The damp times lie at, above and far above the 0.1 s step. 400 steps make 40 s, which is 20
  // times the longest damp time, so even that one must have settled. No frame runs here: the step
  // passed to setFloat alone drives the damping.
  for (float dampTime : {0.1f, 0.5f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "damp time " << dampTime);
    // Set without damping, this clears the value left by the previous damp time; otherwise the
    // rising check would start near 4.
    animator.setFloat("speed", 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 400; ++i) {
      animator.setFloat("speed", 4.0f, dampTime, 0.1f);
      float v = animator.getFloat("speed");
      ASSERT_GE(v, last) << "step " << i;
      ASSERT_LE(v, 4.0f) << "step " << i;
      last = v;
    }
    EXPECT_NEAR(last, 4.0f, 1e-3f);
  }
  animator.setFloat("speed", 1.5f);
  EXPECT_FLOAT_EQ(animator.getFloat("speed"), 1.5f) << "an undamped set is immediate";
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsUsedUp) {
  animator.setTrigger("fire");
  animator.setTrigger("fire");  // twice before any frame: still one shot
  EXPECT_TRUE(animator.getBool("fire"));
  EXPECT_EQ(visits("Shoot", 30), 1);
  // Taking Idle to Shoot used the trigger up; had it stayed set, the return to Idle would have led
  // to a second shot.
  EXPECT_FALSE(animator.getBool("fire"));
  EXPECT_TRUE(animator.isInState("Idle")) << "back after the exit time";

  animator.setTrigger("fire");
  animator.resetTrigger("fire");
  EXPECT_EQ(visits("Shoot", 30), 0) << "a reset trigger never fires";
}

TEST_F(AnimatorTest, TriggerSetWhereNoTransitionReadsItWaitsForOne) {
  animator.setTrigger("fire");
  engine.runFrame(kFrame);
  ASSERT_TRUE(animator.isInState("Shoot"));
  animator.setTrigger("fire");  // Shoot has no transition on it: the trigger stays set
  // The count starts inside the first Shoot, which is therefore left out; the 1 is the second
  // shot, fired by the waiting trigger.
  EXPECT_EQ(visits("Shoot", 30), 1) << "taken again once back in Idle";
  EXPECT_FALSE(animator.getBool("fire"));
}

TEST_F(AnimatorTest, ConditionsPickTheTransitionAndAnyStateComesFirst) {
  animator.setFloat("speed", 0.4f);
  engine.runFrame(kFrame);
  EXPECT_TRUE(animator.isInState("Idle")) << "0.4 is not above 0.5";
  animator.setFloat("speed", 0.6f);
  engine.runFrame(kFrame);
  EXPECT_TRUE(animator.isInState("Walk"));
  // The 0.2 s fade lasts ten frames, so after one frame the animator is already in Walk but still
  // blending.
  EXPECT_TRUE(animator.isInTransition());

  // Both changes are made before the next frame, so Walk to Idle and any state to Dead hold
  // together and their order decides. The fade into Walk is still running at this point.
  animator.setFloat("speed", 0.0f);
  animator.setBool("dead", true);
  engine.runFrames(20, kFrame);
  EXPECT_TRUE(animator.isInState("Dead")) << "the from-any transition wins over Walk -> Idle";
  // "dead" is still set, so a transition that could re-enter its own state would restart Dead each
  // frame and keep stateTime() near 0. Some 40 frames, or 0.8 s, have passed since it was set.
  engine.runFrames(20, kFrame);
  EXPECT_TRUE(animator.isInState("Dead")) << "never re-enters the state it is in";
  EXPECT_GT(animator.stateTime(), 0.4f) << "not restarted";

  // No frame runs between the enable and the checks. "dead" is still true, so a frame here could
  // take the animator from Idle back to Dead.
  soldier.setActive(false);
  soldier.setActive(true);
  EXPECT_TRUE(animator.isInState("Idle")) << "an enable starts over in the entry state";
  EXPECT_TRUE(animator.getBool("dead")) << "parameters are kept";
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreIgnored) {
  // If this were converted to 1, speed would exceed 0.5 and Walk would be due; the read below
  // expects it untouched.
  animator.setBool("speed", true);  // a float, not a bool
  animator.setFloat("nothing", 3.0f);
  animator.setTrigger("dead");  // a bool, not a trigger
  EXPECT_FLOAT_EQ(animator.getFloat("speed"), 0.0f);
  EXPECT_FLOAT_EQ(animator.getFloat("nothing"), 0.0f);
  EXPECT_FALSE(animator.getBool("dead"));
  EXPECT_EQ(animator.getInteger("weapon"), 1) << "declared default";
  animator.setInteger("weapon", 3);
  EXPECT_EQ(animator.getInteger("weapon"), 3);
  // A failed play reports false and must leave the current state alone, which the next check
  // confirms.
  EXPECT_FALSE(animator.play("Fly"));
  EXPECT_TRUE(animator.isInState("Idle"));
}

TEST(AnimatorControllerBuild, LeavesOutTransitionsThatCannotWork) {
  AnimatorController c;
  c.addParameter("on", ParameterType::Bool).addParameter("n", ParameterType::Int);
  c.addState({"A"}).addState({"B"});
  // "Nowhere" is not among the states added, so this transition has no target.
  c.addTransition({"A", "Nowhere", {{"on", ConditionMode::If}}})
      .addTransition({"A", "B", {}})                                 // would fire at once
      .addTransition({"A", "B", {{"missing", ConditionMode::If}}})
      .addTransition({"A", "B", {{"on", ConditionMode::Greater}}})   // a bool has no order
      .addTransition({"A", "B", {{"n", ConditionMode::Equals, 2}}}); // fine
  // Only the number kept is tested, not which one. When adding a case, keep a single valid
  // transition or change the count.
  EXPECT_EQ(c.transitions().size(), 1u);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoses) {
  animator.setFloat("speed", 1.0f);
  engine.runFrame(kFrame);  // the transition starts: 0.2 s fade from Idle (rest) to Walk (raised)
  // The frame that starts the fade still shows Idle at full weight, so the height is 0.
  EXPECT_NEAR(soldier.transform().localPosition().y, 0.0f, 1e-5f);
  // Five frames are 0.1 s, half of the 0.2 s fade, and a linear blend of 0 and 1 gives 0.5.
  engine.runFrames(5, kFrame);
  EXPECT_NEAR(soldier.transform().localPosition().y, 0.5f, 1e-3f) << "half way through the fade";
  // That makes 0.3 s in all, past the end of the fade. Speed stays at 1, so nothing leads back to
  // Idle.
  engine.runFrames(10, kFrame);
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_NEAR(soldier.transform().localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ConditionModesOnIntegers) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("n", ParameterType::Int).addState({"Zero"}).addState({"Two"}).addState({"Other"});
  c->addTransition({"Zero", "Two", {{"n", ConditionMode::Equals, 2}}})
      .addTransition({"Two", "Other", {{"n", ConditionMode::NotEqual, 2}}});
  // Replaces the controller from SetUp; the steps below count on starting in Zero.
  animator.setController(c);
  struct Step {
    int n;
    const char* state;
  };
  // Each row builds on the state left by the one before. 1 does not equal 2, so Zero stays; the
  // repeated 2 shows that NotEqual holds Two in place; 5 then releases it to Other.
  const Step steps[] = {{1, "Zero"}, {2, "Two"}, {2, "Two"}, {5, "Other"}};
  for (const Step& s : steps) {
    animator.setInteger("n", s.n);
    engine.runFrame(kFrame);
    EXPECT_TRUE(animator.isInState(s.state)) << "n = " << s.n << " wants " << s.state;
  }
}

TEST_F(AnimatorTest, PoseReadsTheAnimatorsParameters) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("speed", ParameterType::Float);
  c->addState({"Move", 1.0f, 1.0f, true, [](const PoseContext& ctx) {
                 return Pose{{0, ctx.animator->getFloat("speed"), 0}, {}};
               }});
  animator.setController(c);
  // The second round also shows that poses replace each other: if the first were left on, the
  // height would be 2.25 instead of 2. With one state there is no fade to blur the values.
  for (float speed : {0.25f, 2.0f}) {
    animator.setFloat("speed", speed);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(soldier.transform().localPosition().y, speed);
  }
}
