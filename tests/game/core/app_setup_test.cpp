// What the game hands the engine: its name and folders from the command line and the environment,
// link and reachability switches, and the asset folder the fonts and sounds come from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/platform/platform.h"
#include "engine/ui/font.h"
#include "flows/temp_dir.h"
#include "game/core/app_setup.h"
#include "game/core/game_app.h"

using namespace game;

namespace {

// Each row goes from user flag and environment to a finished PlatformConfig in two steps:
// readAppEnvironment gathers the variables, then platformConfig merges them with the options.
// Every row states all three results, so a variable that leaks into another setting fails too.
TEST(AppSetup, PlatformSettingsComeFromTheCommandLineThenTheEnvironment) {
  struct Case {
    const char* what;
    std::string userFlag;
    std::map<std::string, std::string> env;
    std::string userDir;
    bool openLinks;
    // An empty optional means the environment gave no usable answer. It is kept apart from false,
    // so "maybe" must not end up as offline.
    std::optional<bool> internet;
  };
  const Case cases[] = {
      {"nothing set", "", {}, "", true, std::nullopt},
      {"flag wins over the environment", "/flag", {{"BREACHLINE_USER_DIR", "/env"}}, "/flag", true, std::nullopt},
      {"environment without the flag", "", {{"BREACHLINE_USER_DIR", "/env"}}, "/env", true, std::nullopt},
      {"under test links are only logged", "", {{"BREACHLINE_TEST", "1"}}, "", false, std::nullopt},
      {"offline", "", {{"BREACHLINE_INTERNET", "0"}}, "", true, false},
      {"offline spelt off", "", {{"BREACHLINE_INTERNET", "off"}}, "", true, false},
      {"online", "", {{"BREACHLINE_INTERNET", "true"}}, "", true, true},
      {"not understood", "", {{"BREACHLINE_INTERNET", "maybe"}}, "", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the process environment, so variables set on the machine cannot change a row. A
    // missing name gives an empty string.
    const auto env = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    AppOptions o;
    o.userDir = c.userFlag;
    const engine::PlatformConfig p = platformConfig(o, readAppEnvironment(env));
    EXPECT_EQ(p.appName, "breachline");
    EXPECT_EQ(p.userDir, c.userDir);
    EXPECT_EQ(p.openLinks, c.openLinks);
    EXPECT_EQ(p.internetReachable, c.internet);
  }
  EXPECT_EQ(windowConfig(AppOptions{}).title, "Breachline");
}

TEST(AppSetup, TheRunningGameIsOfflineWhenTheEnvironmentSaysSo) {
  TempDir dir;
  AppOptions o;
  o.headless = true;
  o.frames = 1;
  o.userDir = dir.path();
  // The variable has to be set before the app is built and is removed straight after, so later
  // tests in the process do not inherit it. The check below therefore needs the value to have been
  // taken in during construction.
  setenv("BREACHLINE_INTERNET", "0", 1);
  GameApp app(o);
  unsetenv("BREACHLINE_INTERNET");
  ASSERT_NE(engine::Platform::instance(), nullptr);
  EXPECT_FALSE(app.engine().system<engine::Platform>()->internetReachable());
}

TEST(AppSetup, TheAssetFolderGivesTheSoundsAndTheFonts) {
  TempDir empty;
  // The asset folder is shared by the whole process, so the order matters: the empty folder comes
  // first and the real one stays set for whatever runs next. Loading the same clip name again also
  // shows that a failed load is not remembered.
  useAssetFolder(empty.path());
  EXPECT_EQ(engine::AudioClip::load("gunshot"), nullptr) << "no sounds in an empty folder";
  useAssetFolder(BREACHLINE_ASSET_DIR);
  EXPECT_EQ(engine::AudioClip::assetDirectory(), BREACHLINE_ASSET_DIR);
  EXPECT_NE(engine::AudioClip::load("gunshot"), nullptr);
  EXPECT_NE(engine::Font::defaultFont(), nullptr);
  EXPECT_NE(engine::Font::defaultFont(true), engine::Font::defaultFont());
}

}  // namespace
