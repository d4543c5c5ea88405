// The game's command line: every flag read into the options, and clear errors for bad input.
#include <gtest/gtest.h>

#include "game/core/app_options.h"

using game::CommandLine;
using game::parseCommandLine;

namespace {

TEST(CommandLine, ReadsEveryFlag) {
  CommandLine c = parseCommandLine({"--headless", "--scene", "Sandbox", "--frames", "120", "--fixed-dt",
                                    "0.01", "--seed", "42", "--user-dir", "/tmp/u", "--data-dir=/tmp/d",
                                    "--screenshot", "shot.png", "--drive", "flow.txt", "--autoplay"});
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
}

TEST(CommandLine, DefaultsWithoutFlags) {
  CommandLine c = parseCommandLine(std::vector<std::string>{});
  ASSERT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_FALSE(c.options.headless);
  EXPECT_TRUE(c.options.scene.empty());
  EXPECT_LT(c.options.frames, 0);
  EXPECT_FLOAT_EQ(c.options.fixedDt, 0.02f);
}

TEST(CommandLine, HelpWinsEvenAfterBadFlags) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parseCommandLine({"--frames", "x", "--help"}).action, CommandLine::Action::Help);
  const std::string usage = game::usageText();
  for (const char* flag : {"--headless", "--scene", "--frames", "--fixed-dt", "--seed", "--user-dir",
                           "--data-dir", "--screenshot", "--drive", "--autoplay", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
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
      {{"--seed", "-1"}, "--seed"},
      {{"--user-dir="}, "--user-dir needs a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const Case& c : cases) {
    CommandLine r = parseCommandLine(c.args);
    EXPECT_EQ(r.action, CommandLine::Action::Error) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "message was: " << r.error;
  }
}

}  // namespace
