// The train's run along the line: it waits for its departure, takes at each junction the track the
// switch table has set when it reaches the parting (and keeps it whatever is switched later),
// stands still while play is frozen and brakes to a stop within the distance the station allows.
#include "game/train/train_mover.h"
#include "train_fixture.h"

namespace train_test {
namespace {

constexpr float kParting = 20.0f;

class TrainMoverTest : public TrainTest {
 protected:
  TrainMover& train(float speed = 10.0f) {
    TrainMover& mover = GameObject::create("Train").addComponent<TrainMover>();
    mover.speed = speed;
    mover.partings = {kParting};
    frame();
    return mover;
  }
  /// Runs until the train is `metres` along (or a long while has passed).
  void runTo(const TrainMover& mover, float metres) {
    for (int i = 0; i < 2000 && mover.distance() < metres; ++i) frame();
  }
  float x(const TrainMover& mover) const { return mover.transform().position().x; }
};

TEST(TrainSwing, OutAlongTheMiddleAndInAtBothEnds) {
  EXPECT_EQ(TrainMover::swing(0.0f), 0.0f);
  EXPECT_EQ(TrainMover::swing(1.0f), 0.0f);
  EXPECT_EQ(TrainMover::swing(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(TrainMover::swing(0.5f), 1.0f);
  for (float u : {0.05f, 0.15f, 0.25f}) {
    EXPECT_GT(TrainMover::swing(u), 0.0f);
    EXPECT_LT(TrainMover::swing(u), 1.0f);
    EXPECT_FLOAT_EQ(TrainMover::swing(u), TrainMover::swing(1.0f - u)) << "the tracks meet as they parted";
  }
}

TEST_F(TrainMoverTest, TakesTheTrackTheSwitchHasSetAtThePartingAndKeepsIt) {
  for (int chosen : {0, 1}) {
    SCOPED_TRACE(chosen);
    SwtichController& switches = switchController(2);
    switches.Left_Right_Switching(chosen);
    TrainMover& mover = train();
    mover.Depart();
    runTo(mover, kParting + 1.0f);
    ASSERT_TRUE(mover.trackTaken(0));
    EXPECT_EQ(*mover.trackTaken(0), chosen == 0 ? TrackSide::Left : TrackSide::Right);
    switches.Left_Right_Switching(1 - chosen);  // too late: the train is on the points
    runTo(mover, kParting + kJunctionSpan / 2);
    EXPECT_NEAR(x(mover), chosen == 0 ? -kJunctionOffset : kJunctionOffset, 0.3f);
    runTo(mover, kParting + kJunctionSpan + 1.0f);
    EXPECT_NEAR(x(mover), 0.0f, 1e-3f) << "back on the one line";
    GameObject::destroy(mover.gameObject());
    GameObject::destroy(switches.gameObject());
    tracks.clear();
    frame();
  }
}

TEST_F(TrainMoverTest, WaitsForDepartureHoldsWhileFrozenAndBrakesToAStop) {
  TrainMover& mover = train(12.0f);
  frame(20);
  EXPECT_EQ(mover.distance(), 0.0f) << "it waits for the briefing";
  mover.Depart();
  frame(10);
  const float moving = mover.distance();
  EXPECT_GT(moving, 0.0f);
  Time::setTimeScale(0.0f);
  frame(30);
  EXPECT_EQ(mover.distance(), moving) << "a frozen game holds the train";
  Time::setTimeScale(1.0f);
  mover.brakeRate = 6.0f;
  mover.Brake();
  const float from = mover.distance();
  for (int i = 0; i < 500 && !mover.stopped(); ++i) frame();
  ASSERT_TRUE(mover.stopped());
  EXPECT_LE(mover.distance() - from, 12.0f * 12.0f / (2 * 6.0f) + 0.5f);
  mover.Depart();
  frame(10);
  EXPECT_TRUE(mover.stopped()) << "a train that has stopped does not leave again";
}

}  // namespace
}  // namespace train_test
