// Platform services in a headless run: folders, links, sharing, reachability, clipboard, screen,
// focus reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the platform without a window and checks what each service leaves behind: folders and files
// on disk, log lines, or state that can be read back. Every test has its own engine, which owns
// the platform, and a folder that is removed before and after the test. The platform is created
// inside the tests rather than in the set-up, because some need to look at or prepare things
// before it exists. The last tests cover which focus listeners are called, including those removed
// while a report is under way.
class PlatformServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("platform_test_" + std::to_string(getpid()));
    // Clears what an earlier run with the same id may have left, since one test expects the folder
    // to be absent at first.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  Platform& makePlatform() {
    return engine.addSystem<Platform>(PlatformConfig{.userDir = dir.string()});
  }
  // Returns the whole file, or an empty string if it cannot be opened, so a missing file shows up
  // as a failed comparison.
  static std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  Engine engine;
};

TEST_F(PlatformServicesTest, UserFoldersAreCreatedOnFirstUseAndCanBeMoved) {
  Platform& p = makePlatform();
  EXPECT_TRUE(p.headless());
  EXPECT_FALSE(fs::exists(dir));
  // Asking for the path is what creates the folder. Creating the platform alone left the disk
  // untouched, as the check above shows.
  EXPECT_EQ(p.userDataDir(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(p.cacheDir(), (dir / "cache").string());
  EXPECT_TRUE(fs::is_directory(dir / "cache"));
  p.setUserDir((dir / "other").string());
  EXPECT_EQ(p.userDataDir(), (dir / "other").string());
  EXPECT_TRUE(fs::is_directory(dir / "other"));
}

TEST_F(PlatformServicesTest, HeadlessLinksAreLoggedAndRecordedNotOpened) {
  Platform& p = makePlatform();
  // The capture has to exist before the call whose log line it is meant to hold.
  LogCapture log;
  EXPECT_TRUE(p.openURL("https://example.org/privacy"));
  EXPECT_EQ(p.lastOpenedURL(), "https://example.org/privacy");
  EXPECT_TRUE(log.contains("open https://example.org/privacy"));
}

TEST_F(PlatformServicesTest, ShareWritesTheSheetIntoTheUserFolder) {
  Platform& p = makePlatform();
  // The test never creates this image. The sheet records its path, not its content.
  ASSERT_TRUE(p.share("Play this!", "/tmp/shot.png"));
  EXPECT_EQ(readFile(dir / "share_sheet.txt"), "text: Play this!\nimage: /tmp/shot.png\n");
  ASSERT_TRUE(p.lastShare());
  EXPECT_EQ(p.lastShare()->text, "Play this!");
}

TEST_F(PlatformServicesTest, ShareThatCannotBeWrittenReportsFailure) {
  fs::create_directories(dir);
  // A regular file now stands where the platform wants a folder, so the sheet has nowhere to go.
  // The parent folder must exist first for this file to be created, and the temporary stream
  // closes it at the end of the statement.
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  Platform& p = engine.addSystem<Platform>(PlatformConfig{.userDir = (dir / "blocker").string()});
  LogCapture log;
  EXPECT_FALSE(p.share("text"));
  EXPECT_TRUE(log.contains("share sheet could not be written"));
}

TEST_F(PlatformServicesTest, ReachabilityDefaultsOnAndCanBeForced) {
  Platform& p = makePlatform();
  EXPECT_TRUE(p.internetReachable());
  p.setInternetReachable(false);
  EXPECT_FALSE(p.internetReachable());
  // An empty optional lifts the forced value and brings back the default.
  p.setInternetReachable(std::nullopt);
  EXPECT_TRUE(p.internetReachable());

  Engine other;
  Platform& offline = other.addSystem<Platform>(PlatformConfig{.internetReachable = false});
  EXPECT_FALSE(offline.internetReachable()) << "forced by the app at start";
  // Clearing also drops a value forced through the config: the answer becomes the default, true,
  // and not the configured false.
  offline.setInternetReachable(std::nullopt);
  EXPECT_TRUE(offline.internetReachable());
}

TEST_F(PlatformServicesTest, ClipboardQuitAndScreenWithoutAWindow) {
  EXPECT_EQ(Screen::width(), kDefaultScreenWidth);  // no platform yet: the default screen
  Platform& p = makePlatform();
  p.setClipboardText("copied");
  EXPECT_EQ(p.clipboardText(), "copied");
  EXPECT_FALSE(p.quitRequested());
  p.quit();
  EXPECT_TRUE(p.quitRequested());
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  p.setVirtualScreen(1280, 720);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Platform::instance(), &p);
}

TEST_F(PlatformServicesTest, FocusChangesReachEachListenerOnce) {
  Platform& p = makePlatform();
  std::vector<bool> heard, second;
  const int first = p.addFocusListener([&](bool f) { heard.push_back(f); });
  // Declared ahead of the listener because the lambda captures it by reference. Its value is read
  // only when the listener is called, and by then it holds the id.
  int other = 0;
  // A listener that leaves while being called, and one removed by the first before its turn.
  other = p.addFocusListener([&](bool f) {
    second.push_back(f);
    p.removeFocusListener(other);
  });
  EXPECT_TRUE(p.focused());
  // Four calls follow, but the state changes only twice, from true to false and back, so the first
  // listener hears two reports. The second removed itself during the first report and hears one.
  p.setFocused(true);  // no change, no report
  p.setFocused(false);
  p.setFocused(false);  // a phone's will-enter and did-enter background: one report
  p.setFocused(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(second, (std::vector<bool>{false}));

  p.removeFocusListener(first);
  p.setFocused(false);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(p.focused());
}

TEST_F(PlatformServicesTest, AListenerRemovedDuringAReportIsNotCalledAfterwards) {
  Platform& p = makePlatform();
  int laterId = 0, laterCalls = 0;
  // This listener is registered first and is called first, while the one it removes is still
  // waiting for its turn in the same report. The id is captured by reference because it is
  // assigned only on the next line.
  p.addFocusListener([&](bool) { p.removeFocusListener(laterId); });
  laterId = p.addFocusListener([&](bool) { ++laterCalls; });
  p.setFocused(false);
  EXPECT_EQ(laterCalls, 0);
}

}  // namespace
