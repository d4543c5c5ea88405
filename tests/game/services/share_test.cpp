// The share button and the addresses it and the menu use: the picture written to the cache folder
// under its name, the share offered with its subject, text and link, the desktop stand-in's file,
// confirmation and logged result, failed writes reported as failures, and address settings that
// take only http(s) values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/platform/platform.h"
#include "engine/render/screenshot.h"
#include "game/services/link_settings.h"
#include "game/services/share_link.h"
#include "game/services/share_picture.h"

namespace {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so PNG data can be compared exactly. A file that cannot
// be opened reads as an empty string, and the tests then fail on the comparison instead of
// throwing.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Keeps what it was asked to share and answers with a fixed result.
class RecordingSheet : public ShareSheet {
 public:
  // Answers inside the call, so the result is logged in the same frame the sheet is shown. The
  // callback may be empty and is checked before use.
  void show(const ShareContent& content, ShareResultCallback done) override {
    shown = content;
    if (done) done(ShareResult::Shared, "Messages");
  }
  // Empty until show() runs, so it also tells whether a share was offered at all.
  std::optional<ShareContent> shown;
};

// Gives each test its own folder and engine. The folder name joins the process id and the test
// name, so test processes running side by side do not touch each other's files.
class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("breachline-share-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of the same name, and its files could
    // make a test pass or fail wrongly.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A headless platform whose user folder is `userDir` (under the test folder).
  ShareLink& makeLink(const fs::path& userDir) {
    // No window is passed, and that is what makes the platform headless. The user folder set here
    // decides where the cached picture and share_sheet.txt end up.
    engine.addSystem<Platform>(PlatformConfig{.userDir = userDir.string()});
    return GameObject::create("ShareButton").addComponent<ShareLink>();
  }
  // Holds only when makeLink was given `dir` itself as the user folder.
  fs::path cachedPicture() const { return dir / "cache" / kSharedImageFile; }

  fs::path dir;
  // The fixed step equals the 0.02 s frame length the tests pass to runFrames.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f, .seed = 3}};
};

TEST_F(ShareTest, ThePictureReplacesTheCachedFileAndIsOfferedWithTheSubjectTextAndLink) {
  ShareLink& link = makeLink(dir);
  link.setUrl("https://play.example.com/breachline");
  // The test keeps its own shared pointer so it can read what the sheet recorded after the frames
  // have run.
  auto sheet = std::make_shared<RecordingSheet>();
  link.setShareSheet(sheet);
  fs::create_directories(cachedPicture().parent_path());
  // The old content is plain text, so any of it left in the file, before or after the new picture,
  // would break the byte comparison below. The stream is a temporary that closes at the end of the
  // statement.
  std::ofstream(cachedPicture()) << "a picture from an earlier share";
  LogCapture log;

  link.GameLinkShare();
  EXPECT_FALSE(sheet->shown) << "the share waits for the end of the frame and one more frame";
  // Three frames cover the wait for the end of the frame and the one after it, with one to spare.
  engine.runFrames(3, 0.02f);

  ASSERT_TRUE(sheet->shown);
  EXPECT_EQ(sheet->shown->subject, "Subject goes here");
  EXPECT_EQ(sheet->shown->text, "Game Link");
  EXPECT_EQ(sheet->shown->url, "https://play.example.com/breachline");
  ASSERT_EQ(sheet->shown->files.size(), 1u);
  EXPECT_EQ(fs::path(sheet->shown->files[0]), cachedPicture());

  const fs::path reference = dir / "reference.png";
  // The expected file goes through the same PNG writer, so equal pictures give equal bytes.
  ASSERT_TRUE(writePng(makeSharePicture(), reference.string()));
  const std::string bytes = readFile(cachedPicture());
  // The eight-byte PNG signature also rules out an empty read: two unreadable files would both
  // read as "" and pass the next comparison.
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes, readFile(reference)) << "the file holds the share picture, the earlier file is gone";
  EXPECT_TRUE(log.contains("Share result: Shared, selected app: Messages"));
}

TEST_F(ShareTest, HeadlessStandInWritesItsFileConfirmsAndLogsTheResult) {
  ShareLink& link = makeLink(dir);
  std::vector<std::string> confirmations;
  auto sheet = std::make_shared<PlatformShareSheet>();
  // Collecting the messages in a list, rather than keeping the last, shows that exactly one
  // confirmation was given.
  sheet->setConfirmationListener([&](const std::string& m) { confirmations.push_back(m); });
  link.setShareSheet(sheet);
  LogCapture log;

  link.GameLinkShare();
  engine.runFrames(3, 0.02f);

  // With no setUrl call the link shares the built-in store address. Text and address are joined by
  // one space on the first line, and the picture's path follows on the second.
  EXPECT_EQ(readFile(dir / "share_sheet.txt"),
            "text: Game Link " + LinkSettings{}.store + "\nimage: " + cachedPicture().string() + "\n");
  EXPECT_EQ(confirmations, std::vector<std::string>{kShareSavedMessage});
  EXPECT_TRUE(log.contains("no clipboard without a window"));
  EXPECT_TRUE(log.contains("Share result: Shared, selected app: share_sheet.txt"));
  EXPECT_EQ(Platform::instance()->clipboardText(), "") << "a headless share leaves the clipboard alone";
}

TEST_F(ShareTest, WithAWindowTheTextAndLinkGoToTheClipboardAndTheFile) {
  // The clipboard needs a real window. Without a display none opens, and the test is skipped
  // rather than failed.
  auto window = Window::open(WindowConfig{.title = "share", .width = 64, .height = 64, .visible = false});
  if (!window) GTEST_SKIP() << "no display";
  Platform& platform = engine.addSystem<Platform>(PlatformConfig{.userDir = dir.string()}, std::move(window));
  PlatformShareSheet sheet;
  std::optional<std::pair<ShareResult, std::string>> result;

  // The sheet is called directly, without a ShareLink, so no frames have to run and the result is
  // expected as soon as show() returns. Only the picture's path matters here; the test never
  // creates that file.
  sheet.show({.files = {"/tmp/pic.png"}, .subject = "s", .text = "Game Link", .url = "https://a.example.com/g"},
             [&](ShareResult r, const std::string& app) { result.emplace(r, app); });

  EXPECT_EQ(platform.clipboardText(), "Game Link https://a.example.com/g");
  EXPECT_EQ(sheet.lastConfirmation(), kShareCopiedMessage);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->first, ShareResult::Shared);
  // The clipboard is named as the app here, while the headless share names share_sheet.txt,
  // although the file is written in both cases.
  EXPECT_EQ(result->second, kClipboardApp);
  EXPECT_EQ(readFile(dir / "share_sheet.txt"), "text: Game Link https://a.example.com/g\nimage: /tmp/pic.png\n");
}

TEST_F(ShareTest, APictureThatCannotBeWrittenIsLeftOutAndTheLinkStillShared) {
  ShareLink& link = makeLink(dir);
  auto sheet = std::make_shared<RecordingSheet>();
  link.setShareSheet(sheet);
  // A folder in the file's place makes the write fail even for a user whom file permissions would
  // not stop.
  fs::create_directories(cachedPicture());  // a folder where the picture should go
  LogCapture log;

  link.GameLinkShare();
  engine.runFrames(3, 0.02f);

  ASSERT_TRUE(sheet->shown);
  EXPECT_TRUE(sheet->shown->files.empty()) << "no attachment claimed for a file that was not written";
  EXPECT_EQ(sheet->shown->url, LinkSettings{}.store);
  EXPECT_TRUE(log.contains("share picture could not be written"));
}

TEST_F(ShareTest, AStandInFileThatCannotBeWrittenIsReportedAsNotShared) {
  // Nothing can be created below a regular file, so neither the picture nor share_sheet.txt can be
  // written.
  std::ofstream(dir / "blocker") << "a file where the user folder should be";
  ShareLink& link = makeLink(dir / "blocker");
  std::string confirmation;
  auto sheet = std::make_shared<PlatformShareSheet>();
  sheet->setConfirmationListener([&](const std::string& m) { confirmation = m; });
  link.setShareSheet(sheet);
  LogCapture log;

  link.GameLinkShare();
  engine.runFrames(3, 0.02f);

  EXPECT_EQ(confirmation, kShareFailedMessage);
  EXPECT_TRUE(log.contains("Share result: NotShared, selected app: "));
  // "NotShared" does not contain this text, because "Not" follows the colon and space, so the
  // check catches only a false success.
  EXPECT_FALSE(log.contains("Share result: Shared"));
}

TEST(LinkAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreTaken) {
  struct Case {
    const char* address;
    bool taken;
  };
  // The taken rows show that the scheme's case does not matter and that a port, query or fragment
  // is allowed. The refused ones cover other schemes, a scheme that merely begins with "https", a
  // missing host (also after "@"), and a space or line break anywhere.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Privacy", true},
      {"https://example.org:8443/p#top", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.breachline.game", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"https:///no-host", false},
      {"https://@example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nhttps://other.org", false},
      {"httpsx://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.taken) << '"' << c.address << '"';
}

TEST_F(ShareTest, OnlyWebAddressesAreHandedToThePlatformToOpen) {
  Platform& platform = engine.addSystem<Platform>(PlatformConfig{.userDir = dir.string()});
  LogCapture log;
  EXPECT_FALSE(openWebAddress("file:///etc/passwd"));
  EXPECT_EQ(platform.lastOpenedURL(), "") << "a refused address never reaches the platform";
  EXPECT_TRUE(log.contains("not an http or https address"));
  EXPECT_TRUE(openWebAddress(LinkSettings{}.privacyPolicy));
  EXPECT_EQ(platform.lastOpenedURL(), LinkSettings{}.privacyPolicy);
}

class LinkSettingsTest : public ShareTest {
 protected:
  void writeSettings(const std::string& text) {
    fs::create_directories(dir / "settings");
    std::ofstream(dir / kLinkSettingsFile) << text;
  }
};

TEST_F(LinkSettingsTest, BadAddressesKeepTheBuiltInOnesWithAWarningAndGoodOnesAreTaken) {
  // The raw string needs its own delimiter "j" because the text contains `)"` after alert(1, which
  // would end a plain raw string early.
  writeSettings(R"j({"store": "https://store.example.com/breachline", "rate": "file:///home/player/.ssh/id_rsa",
                    "developer": 42, "privacyPolicy": "javascript:alert(1)", "colour": "red"})j");
  LogCapture log;
  const LoadedLinkSettings loaded = loadLinkSettings(dir.string());
  const LinkSettings builtIn;
  EXPECT_EQ(loaded.links.store, "https://store.example.com/breachline");
  EXPECT_EQ(loaded.links.rate, builtIn.rate);
  EXPECT_EQ(loaded.links.developer, builtIn.developer);
  EXPECT_EQ(loaded.links.privacyPolicy, builtIn.privacyPolicy);
  EXPECT_EQ(loaded.problems.size(), 4u) << "three refused addresses and an unknown field";
  EXPECT_TRUE(log.contains("\"rate\" must be an http or https address"));
  EXPECT_FALSE(log.contains("id_rsa\"")) << "the refused value is not taken as the address";
}

TEST_F(LinkSettingsTest, AMissingOrBrokenFileGivesTheBuiltInAddressesWithAWarning) {
  // The null entry stands for no file and must come first, since a file written in one turn stays
  // for the next. The cast gives the list a single element type. The last text is valid JSON but
  // an array, not an object.
  for (const char* text : {static_cast<const char*>(nullptr), "{ not json", "[\"https://a.org\"]"}) {
    if (text) writeSettings(text);
    const LoadedLinkSettings loaded = loadLinkSettings(dir.string());
    EXPECT_EQ(loaded.links.store, LinkSettings{}.store) << (text ? text : "no file");
    EXPECT_EQ(loaded.problems.size(), 1u) << (text ? text : "no file");
  }
}

TEST(ShippedLinkSettingsTest, TheShippedFileHoldsFourWebAddressesAndNoProblems) {
  const LoadedLinkSettings loaded = loadLinkSettings(BREACHLINE_DATA_DIR);
  // A missing or broken file would add a problem, so an empty list also proves the shipped file
  // was found and read.
  EXPECT_TRUE(loaded.problems.empty());
  for (const std::string* a : {&loaded.links.store, &loaded.links.rate, &loaded.links.developer,
                               &loaded.links.privacyPolicy})
    EXPECT_TRUE(isWebAddress(*a)) << *a;
}

}  // namespace
