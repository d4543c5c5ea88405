// The game's command line: every flag read into the options, clear errors for bad input, and what
// the screen and safe-area settings and a script's input names do to a headless run.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "flows/temp_dir.h"
#include "game/core/app_options.h"
#include "game/core/game_app.h"

using game::CommandLine;
using game::parseCommandLine;

namespace {

// Mixes both spellings of a value on purpose: most flags take the next argument, while --data-dir
// and --safe-area carry theirs after an equals sign. Switches such as --headless and --touch stand
// alone, so the argument after one must be read as a new flag.
TEST(CommandLine, ReadsEveryFlag) {
  CommandLine c = parseCommandLine({"--headless", "--scene", "Sandbox", "--frames", "120", "--fixed-dt",
                                    "0.01", "--seed", "42", "--user-dir", "/tmp/u", "--data-dir=/tmp/d",
                                    "--screenshot", "shot.png", "--drive", "flow.txt", "--autoplay", "--autoplay-report",
                                    "bot.json", "--monkey", "--window", "1680x720", "--safe-area=0.05,0,88,0", "--touch"});
  ASSERT_EQ(c.action, CommandLine::Action::Run) << c.error;
  const game::AppOptions& o = c.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Sandbox");
  EXPECT_EQ(o.frames, 120);
  EXPECT_FLOAT_EQ(o.fixedDt, 0.01f);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.userDir, "/tmp/u");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.drive, "flow.txt");
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.autoplayReport, "bot.json");
  EXPECT_TRUE(o.monkey);
  EXPECT_TRUE(o.touch);
  EXPECT_EQ(o.window, (engine::ScreenSize{1680, 720}));
  // Each inset carries its own unit flag: 0.05 is read as a fraction (true) and 88 as a plain
  // length (false), side by side in one list. The two zeros must compare equal to a default inset.
  EXPECT_EQ(o.safeArea, (engine::SafeAreaInsets{{0.05f, true}, {}, {88.0f, false}, {}}));
}

TEST(CommandLine, DefaultsWithoutFlags) {
  CommandLine c = parseCommandLine(std::vector<std::string>{});
  ASSERT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_FALSE(c.options.headless);
  EXPECT_TRUE(c.options.scene.empty());
  // A negative count can only mean that no --frames was given, because the parser refuses "-5" as
  // a value (see the rejected inputs below).
  EXPECT_LT(c.options.frames, 0);
  EXPECT_FLOAT_EQ(c.options.fixedDt, 0.02f);
  EXPECT_FALSE(c.options.window);
  EXPECT_FALSE(c.options.touch);
  EXPECT_EQ(c.options.safeArea, engine::SafeAreaInsets{});
}

// Pins the accepting side of both limits; the rejecting side, 0.0009 and 0.3331, is among the bad
// inputs below, so moving a limit means changing both tests.
TEST(CommandLine, FixedStepBoundsAreInclusiveAndWithinTheLongestFrame) {
  for (const char* dt : {"0.001", "0.333"}) {
    CommandLine c = parseCommandLine({"--fixed-dt", dt});
    EXPECT_EQ(c.action, CommandLine::Action::Run) << dt << ": " << c.error;
  }
  EXPECT_LE(game::kMaxFixedDt, engine::EngineConfig{}.maximumDeltaTime)
      << "a step longer than the longest frame the engine counts could never run once a frame";
}

// The default differs by route: parsing an empty command line turns pacing on, whereas a
// default-constructed AppOptions has it off. Tests that fill in the options themselves therefore
// run without pacing unless they set it.
TEST(CommandLine, AdvertPacingIsOnForTheShippedGameAndOffInCode) {
  EXPECT_TRUE(parseCommandLine(std::vector<std::string>{}).options.adPacing);
  EXPECT_FALSE(parseCommandLine({"--ad-pacing", "off"}).options.adPacing);
  EXPECT_TRUE(parseCommandLine({"--ad-pacing=on"}).options.adPacing);
  EXPECT_FALSE(game::AppOptions{}.adPacing) << "a game built in code shows its adverts where the placements ask";
}

TEST(CommandLine, HelpWinsEvenAfterBadFlags) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, CommandLine::Action::Help);
  // The bad value comes first here, so the parser may not return its error before it has looked
  // through the remaining arguments for --help.
  EXPECT_EQ(parseCommandLine({"--frames", "x", "--help"}).action, CommandLine::Action::Help);
  const std::string usage = game::usageText();
  for (const char* flag : {"--headless", "--scene", "--frames", "--fixed-dt", "--seed", "--user-dir",
                           "--data-dir", "--screenshot", "--drive", "--autoplay", "--autoplay-report", "--monkey",
                           "--window", "--safe-area", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message, so the wording around it can change freely.
    std::string mentions;
  };
  // A following double-dash flag is not swallowed as a value, so "--frames --headless" reports a
  // missing one, while "-5" and "-1280x720" are taken as values and then refused. Numbers must use
  // up the whole text: "12x" and "1680x720px" fail despite their valid beginnings. 1e-45 is above
  // zero yet far below the 0.001 minimum, so a check for a positive step alone would let it
  // through.
  const std::vector<Case> cases = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"Sandbox"}, "unexpected argument 'Sandbox'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--frames", "ten"}, "'ten'"},
      {{"--frames", "-5"}, "'-5'"},
      {{"--frames", "12x"}, "'12x'"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "-0.1"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--fixed-dt", "2"}, "--fixed-dt"},
      {{"--fixed-dt", "0.3331"}, "from 0.001 to 0.333, not '0.3331'"},
      {{"--fixed-dt", "1e-45"}, "not '1e-45'"},
      {{"--fixed-dt", "0.0009"}, "not '0.0009'"},
      {{"--window", "1680"}, "--window expects WxH"},
      {{"--window", "100x720"}, "not '100x720'"},
      {{"--window", "1680x720px"}, "not '1680x720px'"},
      {{"--window", "-1280x720"}, "not '-1280x720'"},
      {{"--safe-area", "88,0,88"}, "--safe-area expects L,T,R,B"},
      {{"--safe-area", "0.5,0,0,0"}, "not '0.5,0,0,0'"},
      {{"--seed", "-1"}, "--seed"},
      {{"--user-dir="}, "--user-dir needs a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--ad-pacing", "maybe"}, "--ad-pacing expects on or off, not 'maybe'"},
  };
  for (const Case& c : cases) {
    CommandLine r = parseCommandLine(c.args);
    EXPECT_EQ(r.action, CommandLine::Action::Error) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "message was: " << r.error;
  }
}

game::AppOptions headlessGameplay(const TempDir& dir) {
  game::AppOptions o;
  o.headless = true;
  o.scene = "Gameplay";
  o.userDir = dir.path();
  return o;
}

// Needs a live scene holding an object of that name with a RectTransform, as neither lookup is
// checked; call it while the GameApp still exists.
engine::Rect screenRectOf(const char* name) {
  return engine::GameObject::find(name)->getComponent<engine::RectTransform>()->screenRect();
}

TEST(CommandLineRun, AHeadlessRunLaysItsUiOutOnTheScreenAndSafeAreaAsked) {
  TempDir dir;
  game::AppOptions o = headlessGameplay(dir);
  o.window = engine::ScreenSize{2520, 1080};  // 21:9
  o.safeArea = *engine::parseSafeAreaInsets("132,0,132,0");
  game::GameApp app(o);
  // The pause button sits in the top-right corner: tapped where it now is, it opens the pause panel.
  ASSERT_TRUE(app.setScript("wait 0.1s\ntap PauseBtn\nwait-active PausePanel 1rs\ntap ResumeBtn\n"
                            "wait-inactive PausePanel 1rs\nwindow 1280x720"))
      << app.error();
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
  const engine::UiSystem& ui = *app.engine().system<engine::UiSystem>();
  EXPECT_EQ(ui.screenSize(), engine::Vec2(1280, 720)) << "resized by the script";
  const engine::Rect safe = ui.safeRect();
  EXPECT_EQ(safe.min.x, 132.0f);
  // The insets stay at 132 pixels after the resize from 2520x1080 to 1280x720 and are not scaled
  // with the window, which leaves a right edge of 1148.
  EXPECT_EQ(safe.max.x, 1280.0f - 132.0f);
  // The button's margin of 24 does scale, by the height against 1080: 24 * 720 / 1080 = 16, so its
  // right edge lands at 1148 - 16 = 1132.
  EXPECT_NEAR(screenRectOf("PauseBtn").max.x, safe.max.x - 24.0f * 720.0f / 1080.0f, 0.01f);
  EXPECT_GE(screenRectOf("MoveJoystick").min.x, safe.min.x);
}

TEST(CommandLineRun, OnATouchScreenTheBackKeyPausesAndResumesTheLevel) {
  TempDir dir;
  game::AppOptions o = headlessGameplay(dir);
  o.touch = true;
  game::GameApp app(o);
  // The two waits carry the test: the panel must open on the first back and close on the second,
  // and the exit code below is the sole result looked at.
  ASSERT_TRUE(app.setScript("wait 0.2s\nback\nwait-active PausePanel 1rs\nwait 0.1rs\nback\nwait-inactive PausePanel 1rs"))
      << app.error();
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
}

TEST(CommandLineRun, AScriptNamingAButtonOrAxisTheGameDoesNotReadStopsBeforeTheRun) {
  TempDir dir;
  for (const char* step : {"hold Fier1 1s", "axis Sideways 1"}) {
    game::GameApp app(headlessGameplay(dir));
    EXPECT_FALSE(app.setScript(std::string("wait 0.1s\n") + step, "flow.txt"));
    // Running after the refused script is deliberate: the app must remember the failure and return
    // the usage code without playing a frame.
    EXPECT_EQ(app.run(), game::kExitUsage);
    EXPECT_EQ(app.error().rfind(std::string("flow.txt:2: ") + step + ": unknown ", 0), 0u) << app.error();
    EXPECT_EQ(app.framesRun(), 0);
  }
}

}  // namespace
