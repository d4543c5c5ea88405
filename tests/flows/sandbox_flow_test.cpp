// Driven flows in the Sandbox scene, headless: the button changes the label, locked and hidden
// buttons do nothing, slider and toggle report their values, injected input and the on-screen fire
// button reach the readout, and a failing step ends the run with exit code 3 naming the step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/nav/navigation_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"

using game::AppOptions;
using game::GameApp;

namespace {

// Every run gets a new GameApp, kept after it ends so that a test can read the final scene, error
// text and frame count. All runs of one test share the same user directory.
class SandboxFlow : public ::testing::Test {
 protected:
  AppOptions options() const {
    AppOptions o;
    o.headless = true;
    o.scene = "Sandbox";
    o.userDir = dir.path();
    return o;
  }

  // Plays `script` in a fresh headless Sandbox; returns the exit code.
  int drive(const std::string& script) {
    // The assignment destroys the previous app, so a pointer obtained through find() is good only
    // until the next drive().
    app = std::make_unique<GameApp>(options());
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void; a
    // rejected script is recorded and the run still goes ahead.
    EXPECT_TRUE(app->setScript(script, "flow")) << app->error();
    return app->run();
  }

  // Null when nothing has that path. The tests dereference the result directly, so the names they
  // pass must exist in the scene.
  template <class T> T* find(const std::string& name) {
    engine::GameObject* o = engine::findObjectByPath(app->engine(), name);
    return o ? o->getComponent<T>() : nullptr;
  }

  // Declared before app, so it is destroyed after it: the directory outlives the app that was
  // given its path.
  TempDir dir;
  std::unique_ptr<GameApp> app;
};

TEST_F(SandboxFlow, ButtonChangesTheLabel) {
  EXPECT_EQ(drive("expect-text Label Ready\n"
                  "tap ClickButton\n"
                  "expect-text Label \"Clicked 1\"\n"
                  "tap ClickButton\n"
                  "expect-text-contains Label 2\n"),
            game::kExitOk)
      << app->error();
}

TEST_F(SandboxFlow, LockedButtonDoesNothingAndHiddenButtonFailsTheTap) {
  // The tap on a locked button passes as a step; only the unchanged label shows that it had no
  // effect.
  EXPECT_EQ(drive("tap LockedButton\nwait 0.1s\nexpect-text Label Ready"), game::kExitOk) << app->error();

  // The third tap would make the label "Clicked 2", so finding "Clicked 1" afterwards proves that
  // nothing ran past the failing second step.
  EXPECT_EQ(drive("tap ClickButton\ntap HiddenButton\ntap ClickButton"), game::kExitStepFailed);
  EXPECT_EQ(app->error(), "flow:2: tap HiddenButton: HiddenButton is hidden");
  EXPECT_EQ(find<engine::Text>("Label")->text(), "Clicked 1") << "the run stopped at the failed step";
}

TEST_F(SandboxFlow, SliderAndToggleReportTheirValues) {
  EXPECT_EQ(drive("expect-text SliderText \"Slider 0.00\"\n"
                  "tap Slider\n"
                  "expect-text SliderText \"Slider 0.50\"\n"
                  "expect-text ToggleText \"Toggle off\"\n"
                  "tap Toggle\n"
                  "expect-text ToggleText \"Toggle on\"\n"
                  "tap Toggle/Label\n"
                  "expect-text ToggleText \"Toggle off\"\n"),
            game::kExitOk)
      << app->error();
  EXPECT_FLOAT_EQ(find<engine::Slider>("Slider")->value(), 0.5f);
  EXPECT_FLOAT_EQ(find<engine::UiImage>("FillBar")->fillAmount(), 0.5f) << "the bar follows the slider";
}

TEST_F(SandboxFlow, HeldInputShowsInTheReadout) {
  // Without a duration, hold and axis stay in force over the following steps. The timed axis takes
  // up its 0.1s and then lets go, which is why the readout is back at zero 0.04s later.
  EXPECT_EQ(drive("expect-text-contains InputText \"Fire off\"\n"
                  "hold Fire1\n"
                  "axis Horizontal 1\n"
                  "wait 0.04s\n"
                  "expect-text-contains InputText \"Move 1.00 0.00\"\n"
                  "expect-text-contains InputText \"Fire on\"\n"
                  "release Fire1\n"
                  "axis Horizontal 1 0.1s\n"
                  "wait 0.04s\n"
                  "expect-text-contains InputText \"Move 0.00 0.00\"\n"
                  "expect-text-contains InputText \"Fire off\"\n"),
            game::kExitOk)
      << app->error();
}

TEST_F(SandboxFlow, OnScreenFireButtonHoldsFire1WhileTouched) {
  EXPECT_EQ(drive("press FireButton\n"
                  "wait 0.1s\n"
                  "expect-text-contains InputText \"Fire on\"\n"
                  "lift FireButton\n"
                  "expect-text-contains InputText \"Fire off\"\n"),
            game::kExitOk)
      << app->error();
}

TEST_F(SandboxFlow, WorldRunsPhysicsAndBakesNavigation) {
  AppOptions o = options();
  // With no script, the frame limit ends the run. At 0.02s a frame this is 3s, while a 3.5 m fall
  // at 9.81 m/s² takes about 0.85s, leaving time to settle.
  o.frames = 150;
  app = std::make_unique<GameApp>(o);
  ASSERT_EQ(app->run(), game::kExitOk) << app->error();
  engine::GameObject* ball = engine::findObjectByPath(app->engine(), "Ball");
  ASSERT_TRUE(ball);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "dropped from 4 m, it rests on the floor";
  auto* nav = app->engine().system<engine::NavigationSystem>();
  ASSERT_TRUE(nav);
  EXPECT_FALSE(nav->mesh().empty()) << "the floor and props were baked when the scene switched in";
  EXPECT_TRUE(nav->samplePosition({5, 0, -5}, 1.0f)) << "open floor is walkable";
}

TEST_F(SandboxFlow, FailingStepsExitThreeNamingLineAndStep) {
  struct Case {
    std::string script;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"wait 0.1s\nexpect-text Label \"Clicked 1\"", "flow:2: expect-text Label \"Clicked 1\": text is \"Ready\""},
      {"tap NoSuchButton", "flow:1: tap NoSuchButton: no object named NoSuchButton"},
      {"wait-active HiddenButton 0.5s",
       "flow:1: wait-active HiddenButton 0.5s: HiddenButton is still hidden after 0.5s of game time"},
      {"expect-pref TotalCash 700", "flow:1: expect-pref TotalCash 700: TotalCash is 0 (not stored)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drive(c.script), game::kExitStepFailed) << c.script;
    EXPECT_EQ(app->error(), c.error);
  }
}

TEST_F(SandboxFlow, BackKeyLeavesTheSandbox) {
  EXPECT_EQ(drive("wait 0.1s\nback"), game::kExitOk) << app->error();
  // The wait of 0.1s is five frames of 0.02s and the back step accounts for two more, matching the
  // 2 frames reported below for back alone. A different frame step would change both counts.
  EXPECT_EQ(app->framesRun(), 7) << "the run ends with the frame that reads the back key";
  EXPECT_EQ(drive("back\nwait 1s"), game::kExitStepFailed);
  EXPECT_EQ(app->error(), "flow:2: wait 1s: the game quit after 2 frames")
      << "steps left when the game quits fail the script";
}

TEST_F(SandboxFlow, ScriptFileGivenOnTheCommandLine) {
  const std::string path = dir.path() + "/tour.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // app reads it.
  std::ofstream(path) << "# a short tour\ntap ClickButton\nexpect-text Label \"Clicked 1\"\nquit\n";
  AppOptions o = options();
  o.drive = path;
  app = std::make_unique<GameApp>(o);
  EXPECT_EQ(app->run(), game::kExitOk) << app->error();
  EXPECT_TRUE(app->driver()->quitRequested());
}

TEST_F(SandboxFlow, TheMonkeyIsRepeatableFromItsSeed) {
  // Two runs with one seed tap the same buttons at the same frames, so the labels agree.
  auto play = [&](uint64_t seed) {
    AppOptions o = options();
    o.frames = 1500;
    o.monkey = true;
    o.seed = seed;
    app = std::make_unique<GameApp>(o);
    EXPECT_EQ(app->run(), game::kExitOk) << app->error();
    EXPECT_EQ(app->framesRun(), 1500);
    return find<engine::Text>("Label")->text() + " | " + find<engine::Text>("SliderText")->text() + " | " +
           find<engine::Text>("ToggleText")->text();
  };
  const std::string first = play(7);
  // rfind from position 0 matches only at the very start, so this fails if the label still reads
  // "Ready". Without it, two runs that tapped nothing would agree and pass.
  EXPECT_NE(first.rfind("Ready", 0), 0u) << "in 30 s the bot pressed the button at least once: " << first;
  EXPECT_EQ(play(7), first);
}

}  // namespace
