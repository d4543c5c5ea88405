// The level loading screen: the bar follows the true progress and is full while the load is held, the
// continue button shows near the end and the scene switches 2 s of scaled time later by itself.
#include "game/core/loading_level_controller.h"

#include "engine/core/log_capture.h"
#include "scene_flow_fixture.h"

namespace flow_test {
namespace {

// SetUp opens a "Menu" scene whose canvas carries the controller, wired to an image, a button and
// a slider. Each fixture test then calls LoadLevel and steps frames of 0.1 s, reading the widgets
// and the active scene between frames. The widgets belong to the "Menu" scene, so they can be read
// only until the switch to the loaded scene.
class LoadingLevelTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    open("Menu", 0, [this] {
      Canvas& canvas = createCanvas("Canvas");
      controller = &canvas.gameObject().addComponent<LoadingLevelController>();
      image = createRect("LoadingImage", canvas.transform()).gameObject();
      image->setActive(false);
      button = createButton("TabToContinueBtn", canvas.transform(), "TAP TO CONTINUE").gameObject();
      bar = &createSlider("LoadingSlider", canvas.transform());
      controller->LoadingImage = image;
      controller->TabToContinueBtn = button;
      controller->LoadingSlider = bar;
    });
  }

  // A Ref tests false once its object has gone with the scene, which lets the tests ask whether
  // the loading screen still exists before touching it.
  Ref<LoadingLevelController> controller;
  Ref<GameObject> image, button;
  Ref<Slider> bar;
};

// Worked values: 0.45 / 0.9 = 0.5 and 0.855 / 0.9 = 0.95. Progress 1.0 would give 1.11 and is cut
// to 1, and -0.1 is cut to 0.
TEST(LoadingBar, IsTheProgressOverNineTenthsClamped) {
  const struct { float progress, bar; } cases[] = {
      {-0.1f, 0.0f}, {0.0f, 0.0f}, {0.45f, 0.5f}, {0.855f, 0.95f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(LoadingLevelController::barValue(c.progress), c.bar, 1e-5f) << "progress " << c.progress;
  }
}

TEST_F(LoadingLevelTest, FillsTheBarWhileHeldAndSwitchesTwoSecondsAfterTheButtonShows) {
  EXPECT_EQ(LoadingLevelController::instance.get(), controller.get());
  EXPECT_FALSE(button->activeSelf()) << "hidden before its first frame ends";

  LoadingLevelController::instance->LoadLevel("Level");
  EXPECT_TRUE(image->activeSelf());
  float lastBar = 0.0f;
  double shownAt = -1.0;
  // The 10 s limit ends the loop if the scene never switches; the assertion after it then reports
  // the failure.
  while (activeScene() == "Menu" && engine.clock().time < 10.0) {
    if (controller) {
      EXPECT_GE(bar->value(), lastBar) << "the bar never goes back";
      lastBar = bar->value();
      if (shownAt < 0 && button->activeSelf()) {
        shownAt = engine.clock().time;
        EXPECT_GE(bar->value(), LoadingLevelController::kShowContinueAt);
      }
      // Checked only up to 1.5 s, well short of the 2 s countdown, so frame rounding near the
      // switch cannot fail it.
      if (shownAt >= 0 && engine.clock().time < shownAt + 1.5) {
        EXPECT_TRUE(engine.scenes().loading()) << "held at time " << engine.clock().time;
      }
    }
    engine.runFrame(kFrame);
  }
  ASSERT_EQ(activeScene(), "Level") << "switches without a tap";
  EXPECT_FLOAT_EQ(lastBar, 1.0f) << "0.9 of a held load is a full bar";
  ASSERT_GE(shownAt, 0.0);
  EXPECT_NEAR(engine.clock().sceneLoadTime - shownAt, LoadingLevelController::kContinueSeconds, 2 * kFrame);
  EXPECT_FALSE(controller) << "the loading screen goes with its scene";
}

TEST_F(LoadingLevelTest, TheCountdownIsScaledTime) {
  controller->LoadLevel("Level");
  // Ten build steps at one a frame plus two spare frames make 1.2 s: enough to show the button,
  // too short for the 2 s countdown to end.
  engine.runFrames(kLevelBuildSteps + 2, kFrame);
  ASSERT_TRUE(button && button->activeSelf()) << "still loading, button shown";
  engine.setTimeScale(0.0f);
  // 50 frames of 0.1 s are 5 s of unscaled time, more than the countdown would need if it ignored
  // the time scale.
  engine.runFrames(50, kFrame);
  EXPECT_EQ(activeScene(), "Menu") << "a paused game does not leave the loading screen";
  engine.setTimeScale(1.0f);
  EXPECT_GT(runUntilActive("Level", 3.0), 0.0);
}

TEST_F(LoadingLevelTest, TheBarFollowsTheWeightsOfTheBuildsSteps) {
  // Uneven steps: a bar that fills by the clock or by the step count would not match.
  engine.scenes().add("Weighted", 3, [](SceneBuild& b) {
    for (float weight : {1.0f, 6.0f, 2.0f}) b.step("part", [] {}, weight);
  });
  controller->LoadLevel("Weighted");
  // The weights add up to 9, so the bar reads 1/9, then (1 + 6)/9, then 9/9. The fourth frame
  // stays at 1 because the finished load is held.
  const float afterEachFrame[] = {1.0f / 9, 7.0f / 9, 1.0f, 1.0f};
  for (float expected : afterEachFrame) {
    engine.runFrame(kFrame);
    EXPECT_NEAR(bar->value(), expected, 1e-4f) << "at time " << engine.clock().time;
  }
}

TEST_F(LoadingLevelTest, AnUnknownSceneIsRefusedWithAWarning) {
  LogCapture log;
  controller->LoadLevel("Nowhere");
  // 4 s of frames outlast the 2 s countdown, so a delayed switch would be noticed too.
  engine.runFrames(40, kFrame);
  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_FALSE(engine.scenes().loading());
  EXPECT_TRUE(log.contains("Nowhere")) << log.text();
}

}  // namespace
}  // namespace flow_test
