// Whole runs with a JSON input the game reads broken: each data file, the advert settings (shipped
// and the user's), the remote flags and a map replaced by a directory, a file that cannot be read
// and one over the 1 MB cap. Every one is a warning naming the file and the run plays on with its
// fallback; a remote config that turns into a directory mid-run likewise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"
#include "game/services/remote_config.h"

namespace {

using game::AppOptions;
using game::GameApp;
namespace fs = std::filesystem;

struct Breakage {
  const char* what;
  std::function<void(const fs::path&)> apply;
  std::string reason;  // part of the warning
};

void replaceByDirectory(const fs::path& p) {
  fs::remove(p);
  fs::create_directories(p);
}

/// Opens as a regular file but every read fails with an I/O error (for any user, root included).
void replaceByUnreadable(const fs::path& p) {
  fs::remove(p);
  fs::create_symlink("/proc/self/mem", p);
}

/// Valid JSON, but longer than any input may be.
void replaceByOversize(const fs::path& p) {
  std::ofstream(p, std::ios::trunc) << "{}" << std::string(engine::kTextFileCap, ' ');
}

const std::vector<Breakage>& breakages() {
  static const std::vector<Breakage> list = {
      {"directory", replaceByDirectory, "is a directory"},
      {"unreadable", replaceByUnreadable, "gives a read error"},
      {"over 1 MB", replaceByOversize, "is larger than the limit of 1048576 bytes"},
  };
  return list;
}

class BadInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(BREACHLINE_DATA_DIR, dataDir(), fs::copy_options::recursive);
    fs::create_directories(userDir());
  }
  void TearDown() override { game::RemoteConfig::install(nullptr); }

  fs::path dataDir() const { return fs::path(dir.path()) / "data"; }
  fs::path userDir() const { return fs::path(dir.path()) / "user"; }

  AppOptions gameplay(int frames) const {
    AppOptions o;
    o.headless = true;
    o.scene = "Gameplay";
    o.frames = frames;
    o.dataDir = dataDir().string();
    o.userDir = userDir().string();
    return o;
  }

  TempDir dir;
};

TEST_F(BadInputs, EveryJsonInputBrokenIsAWarningAndTheRunPlaysOn) {
  const std::vector<fs::path> inputs = {
      dataDir() / "levels.json",         dataDir() / "maps" / "shipyard.json", dataDir() / "settings" / "ads.json",
      userDir() / "remote_config.json", userDir() / "ads.json",
  };
  for (const fs::path& input : inputs)
    for (const Breakage& b : breakages()) {
      const std::string shipped = input.parent_path() == userDir() ? "" : (fs::path(BREACHLINE_DATA_DIR) /
                                                                           fs::relative(input, dataDir())).string();
      b.apply(input);
      LogCapture log;
      GameApp app(gameplay(20));
      EXPECT_EQ(app.run(), game::kExitOk) << input << " " << b.what << ": " << app.error();
      EXPECT_EQ(app.framesRun(), 20) << input << " " << b.what;
      EXPECT_EQ(app.engine().scenes().active().name, "Gameplay") << input << " " << b.what;
      const bool warned = log.text().find(input.string()) != std::string::npos && log.contains(b.reason);
      EXPECT_TRUE(warned) << input << " " << b.what << "\n" << log.text();
      fs::remove_all(input);
      if (!shipped.empty()) fs::copy_file(shipped, input);
    }
}

/// Turns the remote config into a directory once the run is under way.
class ConfigTurnsIntoADirectory : public engine::EngineSystem {
 public:
  ConfigTurnsIntoADirectory(engine::Engine& engine, fs::path file) : engine_(engine), file_(std::move(file)) {}
  void beginFrame() override {
    if (done_ || engine_.clock().unscaledTime < 2.0) return;
    replaceByDirectory(file_);
    fs::last_write_time(file_, fs::file_time_type::clock::now() + std::chrono::seconds(5));
    done_ = true;
  }
  bool done() const { return done_; }

 private:
  engine::Engine& engine_;
  fs::path file_;
  bool done_ = false;
};

TEST_F(BadInputs, ARemoteConfigThatTurnsIntoADirectoryMidRunKeepsTheActiveFlags) {
  const fs::path config = userDir() / "remote_config.json";
  std::ofstream(config) << R"({"fps_int_ad_pause": true})";
  LogCapture log;
  GameApp app(gameplay(250));  // 5 s at the default step: the watcher looks once a second
  auto& swap = app.engine().addSystem<ConfigTurnsIntoADirectory>(app.engine(), config);
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();
  EXPECT_TRUE(swap.done());
  EXPECT_EQ(app.framesRun(), 250);
  EXPECT_TRUE(game::RemoteConfig::getBool("fps_int_ad_pause")) << "the failed fetch keeps the active values";
  EXPECT_TRUE(log.contains("REMOTE CONFIG: \"" + config.string() + "\" is a directory")) << log.text();
}

}  // namespace
