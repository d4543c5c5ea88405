// The local services: the analytics outbox, remote flags from a file, crash reports, start-up parts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/analytics_outbox.h"
#include "game/services/analytics_setup.h"
#include "game/services/crash_reporter.h"
#include "game/services/file_remote_config.h"

namespace {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

// Exercises the local services against real files in a folder made afresh for each test. Restarts
// are imitated by destroying an object and building another on the same file, and crashes by
// forking a child that dies while the parent plays the next start. The two start-up components run
// inside an engine, built inactive first so that their fields can be set before they wake. Some
// tests change process-wide state, such as the dependency check and the logger, and put it back at
// the end.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("breachline-services-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const char* name) const { return (dir / name).string(); }
  void write(const char* name, const std::string& text) { std::ofstream(file(name)) << text; }

  fs::path dir;
};

TEST_F(ServicesTest, OutboxKeepsBothChannelsAcrossRestartsAndSkipsACutRecord) {
  {
    // The block's end destroys the outbox and closes its file, which stands for the game quitting.
    OutboxAnalytics out(file(kOutboxFile));
    out.logEvent("Level_Failed", "Level_No ", 5);
    out.customEvent("m2_LevelStart", {{"gameplay", 4}});
    out.logEvent("Star_btn_click", "Home", "Start_Button");
  }
  // The fragment has no line break at its end. The next outbox must begin on a new line, or its
  // first record would be glued to the fragment and lost with it.
  std::ofstream(file(kOutboxFile), std::ios::app) << R"({"seq":4,"channel":"client","na)";  // a crash mid-write
  {
    OutboxAnalytics out(file(kOutboxFile));
    out.logLevelUp(3);
  }
  auto events = readOutbox(file(kOutboxFile));
  // Three records from the first run and one from the second; the fragment is left out.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "Level_Failed");
  EXPECT_EQ(events[0].params[0].first, "Level_No ") << "names keep their spaces";
  // std::get throws on another type, so this also checks that a number comes back as an int and
  // not as text.
  EXPECT_EQ(std::get<int>(events[0].params[0].second), 5);
  // customEvent writes to the "engine" channel, and both kinds of record share one file in the
  // order they were logged.
  EXPECT_EQ(events[1].channel, "engine");
  EXPECT_EQ(std::get<std::string>(events[2].params[0].second), "Start_Button");
  EXPECT_EQ(events[3].name, kLevelUpEvent) << "the record after the cut one is whole";
}

// The new number follows the highest record still readable, 9 + 1 = 10. Counting the valid ones
// would give 3 and reuse a number that may already have been handed out.
TEST_F(ServicesTest, TheNextRecordIsNumberedOnePastTheLastValidOne) {
  // Two valid records around a damaged line, and a gap in the numbers an uploader left.
  write(kOutboxFile, "{\"seq\":7,\"channel\":\"client\",\"name\":\"A\"}\n"
                     "{\"seq\":8,\"chan\n"
                     "{\"seq\":9,\"channel\":\"client\",\"name\":\"B\"}\n");
  {
    OutboxAnalytics out(file(kOutboxFile));
    out.logEvent("C");
  }
  // Reads the raw lines, because it is the number stored in the file that matters here.
  std::ifstream in(file(kOutboxFile));
  std::string line, last;
  while (std::getline(in, line)) last = line;
  const auto record = nlohmann::json::parse(last);
  EXPECT_EQ(record["name"], "C");
  EXPECT_EQ(record["seq"], 10) << "not 3, the count of valid records";
}

TEST_F(ServicesTest, RemoteFlagsReadFalseUntilFetchedAndFollowTheFile) {
  auto config = std::make_shared<FileRemoteConfig>(file(kRemoteConfigFile));
  // A fetch without a file must neither throw nor turn a flag on.
  config->fetchAndActivate();  // no file yet
  EXPECT_FALSE(config->getBool("fps_int_ad_pause"));

  write(kRemoteConfigFile, R"({"fps_int_ad_pause": true, "Win_Next_inter_active": false})");
  config->fetchAndActivate();
  EXPECT_TRUE(config->getBool("fps_int_ad_pause"));
  EXPECT_FALSE(config->getBool("Win_Next_inter_active"));
  EXPECT_FALSE(config->getBool("unknown_key"));

  // Three ways to fail: text that is not JSON, a flag that is not a boolean, and a top level that
  // is not an object. The flag stays true in each, so a bad value is not read as false.
  for (const char* bad : {"{not json", R"({"fps_int_ad_pause": "yes"})", "[true]"}) {
    write(kRemoteConfigFile, bad);
    config->fetchAndActivate();
    EXPECT_TRUE(config->getBool("fps_int_ad_pause")) << "a failed fetch keeps the active values: " << bad;
  }
}

TEST_F(ServicesTest, TheWatcherActivatesLaterChangesOfTheSource) {
  Engine engine;
  auto config = std::make_shared<FileRemoteConfig>(file(kRemoteConfigFile));
  engine.addSystem<RemoteConfigWatcher>(config);
  write(kRemoteConfigFile, R"({"fail_retry_inter_active": true})");
  engine.runFrames(2, 0.02f);
  EXPECT_TRUE(config->getBool("fail_retry_inter_active"));
  write(kRemoteConfigFile, R"({"fail_retry_inter_active": false})");
  // Two writes this close together can get the same file time; setting it 5 s ahead makes the
  // second one recognisable as a change.
  fs::last_write_time(file(kRemoteConfigFile), fs::file_time_type::clock::now() + std::chrono::seconds(5));
  // 60 frames are 1.2 s, which allows for a watcher that does not look at the file in each frame.
  engine.runFrames(60, 0.02f);
  EXPECT_FALSE(config->getBool("fail_retry_inter_active"));
}

TEST_F(ServicesTest, ACrashWritesAReportThatTheNextStartFindsOnce) {
  // The crash happens in a child process, since the signal would otherwise end the test run
  // itself.
  pid_t child = fork();
  if (child == 0) {
    CrashReporter::install(dir.string());
    std::raise(SIGSEGV);
    // Reached only if the signal did not kill the child; it then leaves at once instead of running
    // on as a second copy of the test program.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The child must still die from the signal after the report is written, so the handler may not
  // swallow it.
  EXPECT_TRUE(WIFSIGNALED(status));
  auto reports = CrashReporter::collectPrevious(dir.string());
  ASSERT_EQ(reports.size(), 1u);
  std::ifstream in(reports[0]);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("signal SIGSEGV"), std::string::npos);
  EXPECT_NE(text.find("backtrace:"), std::string::npos);
  EXPECT_TRUE(CrashReporter::collectPrevious(dir.string()).empty()) << "logged once";
}

TEST_F(ServicesTest, AnUncaughtExceptionIsReportedWithItsMessage) {
  pid_t child = fork();
  if (child == 0) {
    CrashReporter::install(dir.string());
    try {
      throw std::runtime_error("the wave table is empty");
    } catch (...) {
      // Called inside the handler, where the exception is still current, so the terminate hook can
      // get at its message.
      std::terminate();  // what an exception escaping the frame loop ends in
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  auto reports = CrashReporter::collectPrevious(dir.string());
  ASSERT_EQ(reports.size(), 1u);
  std::ifstream in(reports[0]);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("the wave table is empty"), std::string::npos);
}

TEST_F(ServicesTest, AReportThatCannotBeMarkedSeenIsNamedWhereItStillLies) {
  // A folder that is not empty sits where the report would be renamed to, so the rename fails.
  // This also creates the crash-reports folder that the next line writes into.
  fs::create_directories(dir / "crash-reports" / "crash-1.txt.seen" / "in-the-way");
  write("crash-reports/crash-1.txt", "Breachline crash report\n");
  const auto reports = CrashReporter::collectPrevious(dir.string());
  ASSERT_EQ(reports.size(), 1u);
  // The caller opens the returned path, so after a failed rename it must be the old name and not
  // the intended one.
  EXPECT_EQ(reports[0], file("crash-reports/crash-1.txt"));
  EXPECT_TRUE(fs::is_regular_file(reports[0]));
}

TEST_F(ServicesTest, AnalyticsSetupStoresTheAppFromItsWorkerAndStartsCrashReportingTwoSecondsLater) {
  for (const char* status : {"available", "missing_play_services"}) {
    // A new engine for each status, so the first pass leaves no objects or elapsed time to the
    // second.
    Engine engine;
    AnalyticsSetup::checkDependencies = [status] { return std::string(status); };
    CrashReportingStartup::userDir = dir.string();
    GameObject& o = GameObject::create("Analytics");
    o.setActive(false);  // as a scene is built: the start-up part comes switched off
    auto& setup = o.addComponent<AnalyticsSetup>();
    auto& startup = o.addComponent<CrashReportingStartup>();
    // Switched off while the object is still inactive, so it cannot start by itself when the
    // object wakes.
    startup.setEnabled(false);
    o.setActive(true);
    engine.runFrame(0.02f);
    // The check runs on a worker thread; waiting for it makes the read of app() below well
    // defined.
    setup.waitForCheck();
    EXPECT_EQ(setup.app().has_value(), std::string(status) == "available") << status;
    // With the first frame this makes 91 frames or 1.82 s, still short of the two seconds; the 15
    // after it bring the total to 2.12 s.
    engine.runFrames(90, 0.02f);
    EXPECT_FALSE(startup.enabled());
    engine.runFrames(15, 0.02f);
    EXPECT_TRUE(startup.enabled());
  }
  // The check is static and would otherwise keep answering "missing_play_services" in later tests.
  AnalyticsSetup::checkDependencies = [] { return std::string("available"); };
}

TEST_F(ServicesTest, DisableLogsSwitchesTheLoggerOffAndSurvivesLoads) {
  Engine engine;
  engine.scenes().add("Next", 1, [](SceneBuild&) {});
  GameObject& o = GameObject::create("Logs");
  o.setActive(false);
  o.addComponent<DisableLogs>().disable = true;  // as the scene sets it
  EXPECT_TRUE(logEnabled());
  o.setActive(true);
  // No frame has run since the activation, so the switch takes effect as the object wakes.
  EXPECT_FALSE(logEnabled());
  engine.scenes().load("Next");
  engine.runFrame(0.02f);
  EXPECT_TRUE(DisableLogs::Instance);
  // The switch is process-wide, so it is turned back on for the tests that follow.
  setLogEnabled(true);
}

}  // namespace
