// Tweens: exact end values and callbacks, paths through their points, kill and destroyed targets,
// real-time tweens under a frozen clock, and shakes restarted every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

// Each tween test starts tweens on one object, steps the engine by hand with runFrame or
// runFrames, and then compares the transform, a callback counter or the number of active tweens.
// Simulated time moves only by the steps a test passes in, so the expected positions can be worked
// out from duration and frame count. Two tests need no engine: one samples a Path directly, the
// other calls applyEase.
constexpr float kFrame = 0.1f;

// Members are initialised in declaration order, so the engine must stay first: the tween system is
// added to it, and `t` is read from `object`. GoogleTest builds a new fixture for each test, so no
// tween carries over.
class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  TweenSystem& tweens = engine.addSystem<TweenSystem>(engine);
  GameObject& object = GameObject::create("Target");
  Transform& t = object.transform();
};

}  // namespace

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndAndCallsBackOnce) {
  // Three different values, none of them 1, so a swapped axis or a scale reset to one would show.
  const Vec3 scale{2, 3, 4};
  Transform& turned = GameObject::create("Reference").transform();
  // The expected rotation is read back from a second transform given the same Euler angles, which
  // lets the check ask for equality instead of a tolerance.
  turned.setRotation(eulerToQuat({30, 90, 0}));
  const Vec3 last{5, -1, 2};
  struct Case {
    std::string label;
    std::function<Tween&(Transform&)> start;
    std::function<void(Transform&)> checkEnd;
  };
  // A shake has to return to the scale it started from, while the other kinds have to arrive at
  // their target.
  const std::vector<Case> cases = {
      {"shake", [](Transform& x) -> Tween& { return shakeScale(x, 0.45f, {1, 1, 1}); },
       [&](Transform& x) { EXPECT_EQ(x.localScale(), scale); }},
      {"rotate", [](Transform& x) -> Tween& { return rotateTo(x, {30, 90, 0}, 0.45f); },
       [&](Transform& x) { EXPECT_EQ(x.rotation(), turned.rotation()); }},
      {"path", [&](Transform& x) -> Tween& { return moveAlongPath(x, {{1, 0, 0}, last}, 0.45f); },
       [&](Transform& x) { EXPECT_EQ(x.position(), last); }},
      {"curved path",
       [&](Transform& x) -> Tween& { return moveAlongPath(x, {{1, 2, 0}, {3, 0, 1}, last}, 0.45f, PathType::CatmullRom); },
       [&](Transform& x) { EXPECT_EQ(x.position(), last); }},
  };
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label + " with ease " + std::to_string(static_cast<int>(ease)));
      // The previous case left the transform at its end values. Without this reset a rotation
      // would begin where it should finish and prove nothing.
      t.setLocalScale(scale);
      t.setPositionAndRotation(Vec3(0.0f), kIdentity);
      int calls = 0;
      // The Ref turns false once the tween is gone, so it can be tested after the finish, when a
      // plain reference could not be.
      Ref<Tween> tween = c.start(t).setEase(ease).onComplete([&] { ++calls; });
      // Four frames make 0.4 s, short of 0.45 s. The fifth reaches 0.5 s, past the end, so landing
      // exactly depends on the overshoot being cut off.
      engine.runFrames(4, kFrame);
      EXPECT_TRUE(tween && tween->isActive());
      EXPECT_EQ(calls, 0);
      engine.runFrame(kFrame);
      c.checkEnd(t);
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(tween) << "a finished tween is gone";
      engine.runFrames(3, kFrame);
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST_F(TweenTest, LinearPathMeetsEachPointAtItsShareOfTheLength) {
  // Legs of 1 and 2 units: the corner is a third of the way, in time as in distance.
  moveAlongPath(t, {{1, 0, 0}, {1, 2, 0}}, 3.0f).setEase(Ease::Linear);
  // The path starts at the transform's own position, the origin. After 0.5 s of 3 s it has covered
  // a sixth of 3 units, so x is 0.5; after 1 s it is at the corner, and after 2 s one unit up the
  // second leg.
  engine.runFrames(5, kFrame);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0.5f, 0, 0)), 0.0f, 1e-4f);
  engine.runFrames(5, kFrame);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 0, 0)), 0.0f, 1e-4f);
  engine.runFrames(10, kFrame);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 1, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, CurvedPathPassesThroughEveryPoint) {
  // The fly-by of the menu camera: two sharp turns.
  const std::vector<Vec3> points = {{-0.335f, 0.267f, 0.999f}, {0.184f, 0.046f, -0.98f}, {-0.059f, 0.21f, -1.156f}};
  moveAlongPath(t, points, 5.0f, PathType::CatmullRom);
  // Frames rarely fall exactly on a point, so the closest approach to each is kept. The huge start
  // value makes the first distance replace it.
  std::vector<float> nearest(points.size(), 1e9f);
  for (int i = 0; i < 500; ++i) {
    engine.runFrame(0.01f);
    for (size_t p = 0; p < points.size(); ++p)
      nearest[p] = std::min(nearest[p], glm::distance(t.position(), points[p]));
  }
  for (size_t p = 0; p < points.size(); ++p) EXPECT_LT(nearest[p], 0.01f) << "point " << p;
}

TEST(PathWalk, EqualStepsAlongACurveCoverEqualLengths) {
  // Unevenly spaced points: walking the curve parameter would crawl near the first two.
  Path path({{0, 0, 0}, {0.2f, 0, 0.2f}, {2, 0, 0}, {3, 0, 1}, {3, 0, 3}}, PathType::CatmullRom);
  std::vector<float> steps;
  // The longest of 400 chords may exceed the shortest by less than a tenth.
  for (int i = 1; i <= 400; ++i)
    steps.push_back(glm::distance(path.at(static_cast<float>(i) / 400.0f), path.at(static_cast<float>(i - 1) / 400.0f)));
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi / *lo, 1.1f);
  EXPECT_EQ(path.at(0.0f), Vec3(0, 0, 0));
  EXPECT_EQ(path.at(1.0f), Vec3(3, 0, 3));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  int calls = 0;
  // Ten units in one second with linear ease: three frames of 0.1 s bring x to 3, where the kill
  // must leave it.
  Tween& a = moveAlongPath(t, {{10, 0, 0}}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++calls; });
  engine.runFrames(3, kFrame);
  a.kill();
  engine.runFrames(3, kFrame);
  EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
  EXPECT_EQ(calls, 0);

  // No frame runs between start and kill, so the jump to the end and the callback both happen
  // inside the call. The count of 1 is this tween's alone, as the first one was killed without
  // completing.
  moveAlongPath(t, {{0, 0, 0}}, 1.0f).onComplete([&] { ++calls; }).kill(/*complete=*/true);
  EXPECT_EQ(t.position(), Vec3(0.0f));
  EXPECT_EQ(calls, 1);

  // Two tweens of different kinds run on one target, and a single call has to clear both.
  rotateTo(t, {0, 90, 0}, 1.0f);
  shakeScale(t, 1.0f, {1, 1, 1});
  tweens.killTweensOf(t);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksRunByKillingCanStartTheNextTweens) {
  // Killing with `complete` runs callbacks outside the frame's pass; tweens they start must join
  // the running ones without upsetting the kill still walking them.
  GameObject& other = GameObject::create("Other");
  int calls = 0;
  // Builds a completion callback. `to` is captured by copy because the parameter is gone by the
  // time the callback runs; the counter is shared by reference.
  auto chain = [&](Vec3 to) {
    return [&, to] {
      ++calls;
      moveAlongPath(other.transform(), {to}, 0.2f).onComplete([&] { ++calls; });
    };
  };
  moveAlongPath(t, {{4, 0, 0}}, 1.0f).onComplete(chain({0, 2, 0}));
  rotateTo(t, {0, 90, 0}, 1.0f).onComplete(chain({0, 3, 0}));
  // Both callbacks run inside this call, giving 2. Each starts a move on `other`, and the later
  // one, to (0,3,0), displaces the earlier, whose own callback then never counts. The remaining
  // move ends within the four frames and makes 3.
  tweens.killTweensOf(t, /*complete=*/true);
  EXPECT_EQ(t.position(), Vec3(4, 0, 0));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tweens.activeCount(), 1u) << "the second chained move replaced the first";
  engine.runFrames(4, kFrame);
  EXPECT_EQ(other.transform().position(), Vec3(0, 3, 0));
  EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
  int calls = 0;
  Ref<Tween> tween = shakeScale(t, 0.5f, {1, 1, 1}).onComplete([&] { ++calls; });
  rotateTo(t, {90, 0, 0}, 0.5f).onComplete([&] { ++calls; });
  engine.runFrame(kFrame);
  // From here on the test uses neither `object` nor `t`, since both refer to the destroyed object.
  // It looks only at the counter, the Ref and the system.
  GameObject::destroy(object);
  engine.runFrames(10, kFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tween);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozen) {
  GameObject& menu = GameObject::create("Menu");
  // Both moves last 0.35 s and four frames give 0.4 s, so the real-time one finishes while its
  // scaled twin has not left the origin.
  moveAlongPath(t, {{1, 0, 0}}, 0.35f);
  moveAlongPath(menu.transform(), {{1, 0, 0}}, 0.35f).setRealTime();
  engine.setTimeScale(0.0f);
  engine.runFrames(4, kFrame);
  EXPECT_EQ(t.position(), Vec3(0.0f)) << "scaled time stands still";
  EXPECT_EQ(menu.transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, ShakeStartedEveryFrameStaysAroundTheRealScale) {
  const Vec3 base{1, 1, 1};
  for (int i = 0; i < 60; ++i) {
    // At 60 frames a second a 0.1 s shake needs about six frames, so each is replaced mid-shake.
    // Taking the shaken scale as the new base would let the error build up over the 60 rounds.
    // Only y has strength, so x must hold still.
    shakeScale(t, 0.1f, {0, 1, 0});
    engine.runFrame(1.0f / 60.0f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-6f);
    EXPECT_LE(std::fabs(t.localScale().y - base.y), 1.0f) << "frame " << i;
  }
  EXPECT_EQ(tweens.activeCount(), 1u) << "each new shake replaced the last";
  engine.runFrames(10, 1.0f / 60.0f);
  EXPECT_EQ(t.localScale(), base) << "back on the real scale, no drift";
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  // Walks the enum by number, so it covers the values from Linear to OutBack; a curve placed after
  // OutBack would need a new upper bound.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBack); ++e) {
    Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(e);
    EXPECT_EQ(applyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(applyEase(ease, 1.0f), 1.0f);
    // Input outside 0 to 1 is held to the nearer end, for OutBack too.
    EXPECT_EQ(applyEase(ease, -1.0f), 0.0f);
    EXPECT_EQ(applyEase(ease, 2.0f), 1.0f);
    if (ease == Ease::OutBack) continue;  // overshoots on purpose
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      float v = applyEase(ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(v, last);
      last = v;
    }
  }
}
