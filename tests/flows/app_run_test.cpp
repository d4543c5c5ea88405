// Whole runs of the game application, headless: frame counts, exit codes for bad starts and
// failed scripts, and the preference file in the user folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "flows/temp_dir.h"
#include "game/core/game_app.h"

using game::AppOptions;
using game::GameApp;

namespace {

// Runs the whole application without a window and judges it by exit code, error text, frame count
// and the files it leaves. The helper fills in options that start cleanly: a scene, a temporary
// user folder and a frame count, where -1 sets no end, so such a run needs a script. Tests then
// change an option where they need to. Faults in the start surface from `run()` as a code and a
// message, with no frames played.
AppOptions headless(const TempDir& dir, std::string scene = "Empty", int frames = -1) {
  AppOptions o;
  o.headless = true;
  o.scene = std::move(scene);
  o.frames = frames;
  o.userDir = dir.path();
  return o;
}

TEST(AppRun, HeadlessRunPlaysExactlyTheFramesAskedAtTheFixedStep) {
  TempDir dir;
  AppOptions o = headless(dir, "Empty", 30);
  o.fixedDt = 0.01f;
  GameApp app(o);
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
  EXPECT_EQ(app.framesRun(), 30);
  EXPECT_EQ(app.engine().clock().frameCount, 30u);
  // 30 frames of 0.01 s make 0.3 s; the tolerance allows for rounding in the sum.
  EXPECT_NEAR(app.engine().clock().unscaledTime, 0.3, 1e-5);
  EXPECT_EQ(app.engine().scenes().active().name, "Empty");
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/prefs.sqlite"));
}

TEST(AppRun, APlainStartOpensTheBootSceneWithTheServices) {
  TempDir dir;
  GameApp app(headless(dir, "", 5));
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
  EXPECT_EQ(app.engine().scenes().active().name, "Boot");
  EXPECT_NE(engine::GameObject::find("Services"), nullptr);
}

TEST(AppRun, PreferencesLiveInTheUserFolderAcrossRuns) {
  TempDir dir;
  {
    // The inner scope destroys the first app before the second opens the same folder, so the value
    // must come from what was stored there.
    GameApp first(headless(dir, "Empty", 1));
    first.engine().prefs().setInt("TotalCash", 700);
    EXPECT_EQ(first.run(), game::kExitOk);
  }
  GameApp second(headless(dir, "Empty", 1));
  EXPECT_EQ(second.engine().prefs().getInt("TotalCash"), 700);
  EXPECT_EQ(second.userDir(), dir.path());
}

TEST(AppRun, UserFolderComesFromTheEnvironmentWithoutTheFlag) {
  TempDir dir;
  const std::string folder = dir.path() + "/from-env";
  setenv("BREACHLINE_USER_DIR", folder.c_str(), 1);
  AppOptions o = headless(dir, "Empty", 1);
  o.userDir.clear();
  GameApp app(o);
  // Cleared straight after construction, so the folder must be taken from the environment by then,
  // and later tests do not inherit it.
  unsetenv("BREACHLINE_USER_DIR");
  EXPECT_EQ(app.run(), game::kExitOk);
  EXPECT_TRUE(std::filesystem::exists(folder + "/prefs.sqlite"));
}

TEST(AppRun, BadStartsExitTwoWithAMessage) {
  TempDir dir;
  struct Case {
    std::string name;
    std::function<void(AppOptions&)> change;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"unknown scene", [](AppOptions& o) { o.scene = "Nowhere"; }, "no scene named 'Nowhere'"},
      {"no end", [](AppOptions& o) { o.frames = -1; }, "needs --frames or --drive"},
      {"headless shot", [](AppOptions& o) { o.screenshot = "x.png"; }, "--screenshot needs a window"},
      {"missing script", [](AppOptions& o) { o.drive = "/nonexistent/flow.txt"; }, "cannot read the driver script"},
      {"script is a folder", [&](AppOptions& o) { o.drive = dir.path(); },
       "cannot read the driver script " + dir.path() + ": it is a directory"},
      {"missing data", [](AppOptions& o) { o.dataDir = "/nonexistent/data"; }, "data folder /nonexistent/data does not exist"},
      {"user dir under a file", [&](AppOptions& o) { o.userDir = dir.path() + "/file/sub"; }, "cannot create the user folder"},
  };
  // The last case needs this file: no folder can be made beneath a plain file. It must exist
  // before the loop runs.
  std::ofstream(dir.path() + "/file") << "not a folder";
  for (const Case& c : cases) {
    // Fresh options for each case, with 5 frames to play, so the one change is the reason for the
    // failure.
    AppOptions o = headless(dir, "Empty", 5);
    c.change(o);
    GameApp app(o);
    EXPECT_EQ(app.run(), game::kExitUsage) << c.name;
    EXPECT_NE(app.error().find(c.mentions), std::string::npos) << c.name << ": " << app.error();
    EXPECT_EQ(app.framesRun(), 0) << c.name;
  }
}

TEST(AppRun, ScriptFileThatDoesNotParseStopsBeforeTheFirstFrame) {
  TempDir dir;
  const std::string path = dir.path() + "/flow.txt";
  std::ofstream(path) << "wait 1s\n\ntapp Button\n";
  AppOptions o = headless(dir);
  o.drive = path;
  GameApp app(o);
  EXPECT_EQ(app.run(), game::kExitUsage);
  EXPECT_EQ(app.error(), path + ":3: unknown step 'tapp'");
  EXPECT_EQ(app.framesRun(), 0);
}

TEST(AppRun, DrivenRunEndsWithItsScript) {
  TempDir dir;
  GameApp app(headless(dir));
  ASSERT_TRUE(app.setScript("wait 0.1s\nquit\nwait 10s"));
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
  // 0.1 s at 60 frames a second is 6 frames; the 10 s wait after `quit` would have added 600.
  EXPECT_EQ(app.framesRun(), 6);

  GameApp ranOut(headless(dir));
  ASSERT_TRUE(ranOut.setScript("wait 0.1s"));
  EXPECT_EQ(ranOut.run(), game::kExitOk) << "the end of the script ends the run too";
  EXPECT_EQ(ranOut.framesRun(), 6);
}

TEST(AppRun, ScriptStillRunningWhenTheFramesRunOutFailsNamingTheStep) {
  TempDir dir;
  GameApp app(headless(dir, "Empty", 20));
  ASSERT_TRUE(app.setScript("wait 0.1s\n# then\nwait-active Door 5s", "door.txt"));
  // The first wait takes 6 of the 20 frames, leaving 14, far short of the 5 s the door is given.
  EXPECT_EQ(app.run(), game::kExitStepFailed);
  EXPECT_EQ(app.error(), "door.txt:3: wait-active Door 5s: the run ended after 20 frames");
}

TEST(AppRun, ScriptGivenAsTextThatDoesNotParseIsReported) {
  TempDir dir;
  GameApp app(headless(dir, "Empty", 5));
  EXPECT_FALSE(app.setScript("wait\n", "inline"));
  // The rejected script is remembered: `run()` fails with the usage code although the app was
  // given 5 frames to play.
  EXPECT_EQ(app.run(), game::kExitUsage);
  EXPECT_NE(app.error().find("inline:1: wait: missing DURATION"), std::string::npos) << app.error();
}

}  // namespace
