// Advert settings from the data folder with the user folder's override, and the services' start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_outbox.h"
#include "game/services/crash_reporter.h"
#include "game/services/file_remote_config.h"
#include "game/services/house_ads_settings.h"
#include "game/services/services.h"

namespace {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

// Gives each test a temporary root with a data and a user folder, so settings can be merged and
// services started on real files. The settings tests write one or both files, load them and check
// the merged values along with the list of problems. The start-up test prepares the user folder as
// an earlier run would have left it, starts the services, loads a scene and looks for the effects.
// Services are installed process-wide, so the teardown has to undo them before the next test.
class AdsStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("breachline-ads-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // An output stream creates no folders, so those the tests write into must exist beforehand.
    fs::create_directories(root / "data" / "settings");
    fs::create_directories(root / "user");
  }
  void TearDown() override {
    // Uninstalled before the folder is deleted, since the outbox and the flags may still refer to
    // files in it.
    installAnalytics(nullptr);
    RemoteConfig::install(nullptr);
    CrashReportingStartup::userDir.clear();
    fs::remove_all(root);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // loader reads it. A path that cannot be opened is passed over silently.
  void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  std::string dataDir() const { return (root / "data").string(); }
  std::string userDir() const { return (root / "user").string(); }

  fs::path root;
};

// Reads the real data folder, so an edit to the shipped settings that the loader rejects fails
// here.
TEST_F(AdsStartupTest, ShippedSettingsLoadWithoutAProblem) {
  const LoadedHouseAdSettings loaded = loadHouseAdSettings(BREACHLINE_DATA_DIR, "");
  // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
  // empty list.
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
  EXPECT_GE(loaded.settings.interstitialMinIntervalSeconds, 30.0f) << "no back-to-back interstitials";
  EXPECT_GT(loaded.settings.seconds(AdFormat::Rewarded), loaded.settings.seconds(AdFormat::Interstitial));
}

// The user file is laid over the shipped one field by field: loadSeconds goes from 2 to 0.5, while
// failureRate stays at 0.25 because 7 is refused. One bad field does not cost the good ones beside
// it.
TEST_F(AdsStartupTest, UserFileOverridesFieldByFieldAndABadFieldKeepsItsValue) {
  write(root / "data" / kAdSettingsFile, R"({"failureRate": 0.25, "loadSeconds": 2, "adUnits": {"banner": "ship-banner"}})");
  write(root / "user" / kAdSettingsOverrideFile, R"({
    "loadSeconds": 0.5, "headless": {"rewarded": "skip"}, "adUnits": {"rewarded": "my-rewarded", "video": "x"},
    "failureRate": 7, "rewardPaths": ["subscribers", "elsewhere"], "creatives": [], "typo": 1})");
  const LoadedHouseAdSettings loaded = loadHouseAdSettings(dataDir(), userDir());
  const HouseAdSettings& s = loaded.settings;
  EXPECT_FLOAT_EQ(s.loadSeconds, 0.5f);
  EXPECT_EQ(s.headlessRewarded, HeadlessRewarded::Skip);
  EXPECT_EQ(s.adUnit(AdFormat::Rewarded), "my-rewarded");
  EXPECT_EQ(s.adUnit(AdFormat::Banner), "ship-banner") << "fields the user file leaves alone keep the shipped value";
  EXPECT_FLOAT_EQ(s.failureRate, 0.25f) << "an out-of-range override is not used";
  // A list is taken whole or not at all: the unknown "elsewhere" also discards the valid
  // "subscribers" next to it.
  EXPECT_EQ(s.rewardPaths, HouseAdSettings().rewardPaths);
  EXPECT_FALSE(s.creatives.empty());
  for (const char* field : {"adUnits.video", "failureRate", "rewardPaths", "creatives", "typo"}) {
    // The field and the file must appear in the same message, so that a user can tell which of the
    // two files to correct. Nested fields are named with their parent, as in adUnits.video.
    const bool named = std::any_of(loaded.problems.begin(), loaded.problems.end(), [&](const std::string& p) {
      return p.find(field) != std::string::npos && p.find(kAdSettingsOverrideFile) != std::string::npos;
    });
    EXPECT_TRUE(named) << field;
  }
}

// The limits are inclusive: an advert may last from 0.1 to 600 s, and a load time or closing delay
// of 0 is valid.
TEST_F(AdsStartupTest, TheEndsOfEveryRangeAreAccepted) {
  write(root / "data" / kAdSettingsFile, R"({"advertSeconds": {"interstitial": 0.1, "rewarded": 600},
    "interstitialMinIntervalSeconds": 3600, "loadSeconds": 0, "failureRate": 1, "headless": {"closeAfterSeconds": 0}})");
  const LoadedHouseAdSettings loaded = loadHouseAdSettings(dataDir(), "");
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
  EXPECT_FLOAT_EQ(loaded.settings.seconds(AdFormat::Interstitial), 0.1f) << "the documented minimum";
  EXPECT_FLOAT_EQ(loaded.settings.seconds(AdFormat::Rewarded), 600.0f);
  EXPECT_FLOAT_EQ(loaded.settings.failureRate, 1.0f);
}

TEST_F(AdsStartupTest, AnUnreadableUserFileIsIgnoredAndAMissingShippedFileFallsBackToBuiltIns) {
  // The JSON breaks off in the middle of a value, and no shipped file is written at all, so both
  // sources fail in different ways.
  write(root / "user" / kAdSettingsOverrideFile, "{\"loadSeconds\": ");
  const LoadedHouseAdSettings loaded = loadHouseAdSettings(dataDir(), userDir());
  EXPECT_EQ(loaded.problems.size(), 2u) << "one for each file";
  EXPECT_FLOAT_EQ(loaded.settings.loadSeconds, HouseAdSettings().loadSeconds);
}

TEST_F(AdsStartupTest, StartServicesWiresEveryServiceIntoTheUserFolderBeforeTheFirstScene) {
  // These files must be there before startServices, which picks up old crash reports and reads the
  // flags as it runs.
  fs::create_directories(root / "user" / "crash-reports");
  write(root / "user" / "crash-reports" / "crash-1.txt", "SIGSEGV\n");
  write(root / "user" / kRemoteConfigFile, R"({"fps_int_ad_pause": true})");
  Engine engine;
  engine.scenes().add("Splash", 0, [](SceneBuild&) {});

  startServices(engine, BREACHLINE_DATA_DIR, userDir());
  engine.scenes().load("Splash");
  // The load takes effect while a frame runs, so the checks below see the services after a scene
  // change.
  engine.runFrame(0.02f);

  EXPECT_TRUE(fs::exists(root / "user" / "crash-reports" / "crash-1.txt.seen")) << "the last crash was picked up";
  EXPECT_EQ(CrashReportingStartup::userDir, userDir());
  EXPECT_TRUE(RemoteConfig::getBool("fps_int_ad_pause"));
  EXPECT_NE(engine.system<RemoteConfigWatcher>(), nullptr);
  ASSERT_TRUE(AdsManager::Instance) << "there before the first scene and kept through its load";
  EXPECT_EQ(AdsManager::Instance->name(), "AdsManager");
  EXPECT_NE(AdsManager::Instance->provider(), nullptr);

  analytics().logEvent("Level_Failed", "Level_No ", 3);
  // The outbox is still open here, so a logged event must reach the file at once and not wait for
  // shutdown.
  const auto events = readOutbox((root / "user" / kOutboxFile).string());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Level_Failed");
}

}  // namespace
