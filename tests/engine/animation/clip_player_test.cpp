// ClipPlayer: state lengths time a gun's shots, default clip on enable, speeds and loops, and poses
// laid over the object's own pose without disturbing the game code that moves it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/clip_player.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

// Fires the way the game's guns do: only while no state plays, then a fire state and a pump state
// timed by a sequence waiting on their lengths.
class TestGun : public Component {
 public:
  void update() override {
    // This guard spaces the shots: as long as Fire or Pump plays, no further sequence starts.
    if (anim().isPlaying()) return;
    shotTimes.push_back(gameObject().engine().clock().time);
    startCoroutine(fireAndPump());
  }
  Task fireAndPump() {
    anim().play("Fire");
    co_await WaitForSeconds(anim().length("Fire"));
    // Sampled as the wait ends and before Pump starts. Were Fire already over here, update() could
    // find nothing playing between the two states and shoot early.
    firePlayingWhenWaitEnded.push_back(anim().isPlaying("Fire"));
    anim().play("Pump");
    co_await WaitForSeconds(anim().length("Pump"));
  }
  ClipPlayer& anim() const { return *getComponent<ClipPlayer>(); }

  std::vector<double> shotTimes;
  std::vector<bool> firePlayingWhenWaitEnded;
};

class ClipPlayerTest : public ::testing::Test {
 protected:
  // Leaves the object inactive so that a test can add states, a default clip and other components
  // before the first enable. The caller has to activate it.
  ClipPlayer& makePlayer(GameObject& go) {
    go.setActive(false);
    ClipPlayer& p = go.addComponent<ClipPlayer>();
    return p;
  }
  Engine engine;
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);
};

}  // namespace

TEST_F(ClipPlayerTest, StateLengthsGateTheNextShot) {
  for (float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
    engine.setTimeScale(timeScale);
    GameObject& go = GameObject::create("Gun");
    ClipPlayer& anim = makePlayer(go);
    anim.addState("Fire", 0.1f);
    anim.addState("Pump", 0.15f);
    TestGun& gun = go.addComponent<TestGun>();
    go.setActive(true);
    // Dividing by the time scale gives 100 frames at 1 and 200 at 0.5, so both rounds cover 2 s of
    // game time.
    engine.runFrames(static_cast<int>(2.0f / kFrame / timeScale), kFrame);

    // Even at the longest gap accepted below, 0.25 + 0.06 = 0.31 s, six shots fit into 2 s.
    ASSERT_GE(gun.shotTimes.size(), 6u);
    for (size_t i = 1; i < gun.shotTimes.size(); ++i) {
      double gap = gun.shotTimes[i] - gun.shotTimes[i - 1];
      EXPECT_GE(gap, 0.25 - 1e-6) << "shot " << i << " came before fire + pump were over";
      // Waits end on whole frames, so some lateness is expected: 0.15 s needs eight frames, or
      // 0.16 s, at full speed. Three scaled frames are allowed, which makes the limit 0.28 s at
      // half speed. The tiny extra term absorbs rounding.
      EXPECT_LE(gap, 0.25 + 3.0 * kFrame * timeScale + 1e-6) << "shot " << i << " waited too long";
    }
    for (bool playing : gun.firePlayingWhenWaitEnded)
      EXPECT_TRUE(playing) << "the state and a wait on its length end in the same frame";
    // Removed so that the next time scale is tested with its own gun alone.
    GameObject::destroy(go);
    engine.runFrame(kFrame);
  }
}

TEST_F(ClipPlayerTest, DefaultClipPlaysOnEveryEnableAndDisablingStops) {
  GameObject& go = GameObject::create("Thrower");
  ClipPlayer& anim = makePlayer(go);
  anim.addState("throwAnim", 0.5f);
  anim.setDefaultClip("throwAnim");
  go.setActive(true);
  EXPECT_TRUE(anim.isPlaying("throwAnim"));
  EXPECT_FLOAT_EQ(anim.length(anim.defaultClip()), 0.5f);
  // Brings the clip to about 0.2 s of its 0.5 s, so a resumed clip could not pass for a restarted
  // one below.
  engine.runFrames(10, kFrame);
  go.setActive(false);
  EXPECT_FALSE(anim.isPlaying());
  go.setActive(true);
  EXPECT_FLOAT_EQ(anim.time("throwAnim"), 0.0f) << "starts over";
  anim.setPlayAutomatically(false);
  go.setActive(false);
  go.setActive(true);
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(ClipPlayerTest, SpeedLoopsStopAndMissingStates) {
  GameObject& go = GameObject::create("Gun");
  ClipPlayer& anim = makePlayer(go);
  anim.addState("Fire", 0.2f);
  anim.addState("Idle", 0.3f, {}, WrapMode::Loop);
  go.setActive(true);

  anim.setSpeed("Fire", 2.0f);
  anim.play("Fire");
  // Four frames at speed 2 cover 0.16 s of the 0.2 s clip; two more reach 0.24 s and end it.
  engine.runFrames(4, kFrame);
  EXPECT_TRUE(anim.isPlaying("Fire"));
  engine.runFrames(2, kFrame);
  EXPECT_FALSE(anim.isPlaying()) << "0.2 s at speed 2 is over after 0.1 s";
  EXPECT_FLOAT_EQ(anim.length("Fire"), 0.2f) << "the length does not change with the speed";

  anim.play("Idle");
  // 100 frames are 2 s: six full loops of 0.3 s and about 0.2 s of the next. The no-rewind check
  // below needs that remainder, so avoid a frame count that ends on a whole loop.
  engine.runFrames(100, kFrame);
  EXPECT_TRUE(anim.isPlaying("Idle"));
  EXPECT_LT(anim.time("Idle"), 0.3f);
  anim.play("Idle");
  EXPECT_GT(anim.time("Idle"), 0.0f) << "playing the state already playing does not rewind it";
  anim.stop("Fire");
  EXPECT_TRUE(anim.isPlaying()) << "stopping another state leaves this one";
  anim.stop();
  EXPECT_FALSE(anim.isPlaying());

  EXPECT_FALSE(anim.play("Missing"));
  EXPECT_FLOAT_EQ(anim.length("Missing"), 0.0f);
}

namespace {

// Moves its object one unit along X every frame, recording the local position it sees first.
class Mover : public Component {
 public:
  void update() override {
    // Recorded before the move, so it holds the position that game code is given at the start of
    // its update.
    seen.push_back(transform().localPosition());
    transform().setLocalPosition(transform().localPosition() + Vec3(1, 0, 0));
  }
  std::vector<Vec3> seen;
};

// The offset is constant, so a pose left on the object would show up as a height of 1 in what
// Mover records.
Pose lift(const PoseContext&) { return {{0, 1, 0}, {0, 0, 90}}; }

}  // namespace

TEST_F(ClipPlayerTest, PoseShowsOverTheObjectsOwnPoseAndComesOffBeforeGameCode) {
  GameObject& go = GameObject::create("Arms");
  ClipPlayer& anim = makePlayer(go);
  anim.addState("Lift", 1.0f, lift, WrapMode::Loop);
  Mover& mover = go.addComponent<Mover>();
  go.setActive(true);
  anim.play("Lift");

  engine.runFrame(kFrame);
  Transform& t = go.transform();
  // Mover brings the object's own position to (1, 0, 0) and the pose adds (0, 1, 0) on top.
  EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0)) << "base moved by the game, plus the pose";
  EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3f);
  engine.runFrame(kFrame);
  EXPECT_EQ(mover.seen.back(), Vec3(1, 0, 0)) << "game code sees its own pose";
  EXPECT_EQ(t.localPosition(), Vec3(2, 1, 0));

  // The object was showing (2, 1, 0). The new position is taken as its own, with no lift
  // subtracted: Mover must see y = 0, not -1.
  t.setLocalPosition({10, 0, 0});  // moved after the pose went on: that move wins
  engine.runFrame(kFrame);
  EXPECT_EQ(mover.seen.back(), Vec3(10, 0, 0));

  anim.stop();
  engine.runFrame(kFrame);
  // Mover ran in both frames since the position was set to 10: 11 with the pose on, then 12 after
  // the stop.
  EXPECT_EQ(t.localPosition(), Vec3(12, 0, 0)) << "no pose once stopped";
  EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f);

  anim.play("Lift");
  engine.runFrame(kFrame);
  // Checked without another frame, so the pose has to come off during the disable itself. The last
  // frame moved the object's own position to 13.
  go.setActive(false);
  EXPECT_EQ(t.localPosition(), Vec3(13, 0, 0)) << "disabling takes the pose off";
}

TEST(StockPoses, KickDipAndBobStartAndEndAtRest) {
  struct Case {
    const char* label;
    PoseFunction pose;
    float peakAt;  // normalized time of the full offset
  };
  // Both offsets are one unit long, so a length of 1 at peakAt means the full offset is reached:
  // early for the kick, half way for the dip.
  const Case cases[] = {
      {"kick", poses::kick({0, 0, -1}, {-5, 0, 0}), 0.1f},
      {"dip", poses::dip({0, -1, 0}, {10, 0, 0}), 0.5f},
  };
  // No animator is passed, so the stock poses have to work without reading parameters.
  auto at = [](const PoseFunction& f, float x) { return f({x, 1.0f, x, nullptr}); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(at(c.pose, 0.0f).isRest());
    EXPECT_NEAR(glm::length(at(c.pose, 1.0f).position), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(at(c.pose, c.peakAt).position), 1.0f, 1e-5f);
  }
  PoseFunction walk = poses::bob(0.1f, 0.05f, 2.0f);
  EXPECT_NEAR(glm::length(at(walk, 0.0f).position), 0.0f, 1e-6f);
  // A quarter of the cycle is the peak of the sideways sway, and the dip and the 2 degree roll are
  // expected at their full amounts there too.
  EXPECT_NEAR(at(walk, 0.25f).position.x, 0.1f, 1e-5f) << "sways once a cycle";
  EXPECT_NEAR(at(walk, 0.25f).position.y, -0.05f, 1e-5f) << "dips at each step";
  EXPECT_NEAR(at(walk, 0.25f).rotation.z, 2.0f, 1e-5f);
}
