// A walk down the track through a junction's indicator and its checker with real trigger volumes:
// play freezes at the indicator with the prompt up and stays frozen until the tap, the tap on the
// right arrow resumes play and switches to the right track, and walking into the checker blocks
// further switching until TriggerCheckker allows it.
#include "game/train/junction_prompt.h"
#include "game/train/train_indicator.h"
#include "train_fixture.h"

namespace train_test {
namespace {

TEST_F(TrainTest, WalkingThroughAJunctionFreezesPlayUntilTheChoiceThenTheCheckerBlocksSwitching) {
  floor();
  SwtichController& switches = switchController();
  JunctionPrompt prompt = buildJunctionPrompt(canvas.transform());
  switches.LeftTrackSelected = prompt.leftSelected;
  switches.RightTrackSelected = prompt.rightSelected;
  TrainIndicator& indicator = box("TrainIndicator", {0, 1, 4}, {6, 2, 1}, true).gameObject().addComponent<TrainIndicator>();
  bindJunctionPrompt(prompt, indicator);
  ControllChecker& checker = box("ControllChecker", {0, 1, 10}, {6, 2, 1}, true).gameObject().addComponent<ControllChecker>();
  CharacterController& player = controller({0, 0, 0});
  step();

  int walked = 0;
  while (Time::timeScale() > 0.0f && walked < 100) {
    player.move({0, 0, 0.1f});
    step();
    ++walked;
  }
  ASSERT_EQ(Time::timeScale(), 0.0f) << "the indicator never froze play";
  EXPECT_LT(player.transform().position().z, 4.5f);
  step(30);  // frozen until the player chooses
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(prompt.prompt->activeInHierarchy());

  ASSERT_TRUE(ui.tap(prompt.right->gameObject()));
  step(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(prompt.prompt->activeSelf());
  EXPECT_FALSE(tracks[0]->activeSelf());
  EXPECT_TRUE(tracks[1]->activeSelf());
  EXPECT_TRUE(prompt.rightSelected->gameObject().activeSelf());

  for (int i = 0; i < 100 && ControllChecker::train_Trigger; ++i) {
    player.move({0, 0, 0.1f});
    step();
  }
  EXPECT_FALSE(ControllChecker::train_Trigger) << "walking into the checker blocks switching";
  switches.Left_Right_Switching(0);
  EXPECT_TRUE(tracks[1]->activeSelf());
  checker.TriggerCheckker(0);
  switches.Left_Right_Switching(0);
  EXPECT_TRUE(tracks[0]->activeSelf());
  EXPECT_FALSE(tracks[1]->activeSelf());
}

}  // namespace
}  // namespace train_test
