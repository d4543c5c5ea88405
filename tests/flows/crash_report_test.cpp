// Crash reporting in a whole run: a game started as a player starts it, or straight in a scene with
// --scene (headless, in a child process), is killed by SIGSEGV in a scene, leaves a report in its user folder, and the next start
// logs the report once and marks it seen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"

namespace {

namespace fs = std::filesystem;
using game::AppOptions;
using game::GameApp;

constexpr int kSceneFrame = 150;  // 3 s in: crash reporting has started 2 s after the first scene
constexpr int kCrashFrame = 250;
constexpr int kNoCrash = 42;      // the child's exit code when the run ended without the crash

/// Stands in for a fault in the game: optionally moves on to another scene, then dies by SIGSEGV.
class Crash : public engine::EngineSystem {
 public:
  explicit Crash(std::string scene) : scene_(std::move(scene)) {}
  void lateFrame(float) override {
    ++frames_;
    if (frames_ == kSceneFrame && !scene_.empty()) engine::Engine::current().scenes().load(scene_);
    if (frames_ == kCrashFrame) std::raise(SIGSEGV);
  }

 private:
  std::string scene_;
  int frames_ = 0;
};

AppOptions plainStart(const TempDir& dir, int frames, std::string startScene = "") {
  AppOptions o;
  o.headless = true;
  o.frames = frames;
  o.userDir = dir.path();
  o.scene = std::move(startScene);
  return o;
}

/// Runs the game in a child process until `Crash` kills it; returns the child's wait status.
int runUntilCrash(const TempDir& dir, const std::string& startScene, const std::string& scene) {
  const pid_t child = fork();
  if (child == 0) {
    GameApp app(plainStart(dir, kCrashFrame + 50, startScene));
    app.engine().addSystem<Crash>(scene);
    app.run();
    _exit(kNoCrash);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
  return out;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CrashCase {
  const char* where;
  std::string startScene;  // --scene; empty: the plain start through "Boot"
  std::string scene;       // where the run goes next; empty: it stays there
};

TEST(CrashReport, ASegfaultInAnySceneLeavesAReportThatTheNextStartLogsOnce) {
  const CrashCase cases[] = {{"the start-up screens", "", ""},
                             {"a level", "", "Gameplay"},
                             {"a level started with --scene", "Gameplay", ""},
                             {"the menu after a level started with --scene", "Gameplay", "MainMenu"}};
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir dir;
    const int status = runUntilCrash(dir, c.startScene, c.scene);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the report is written and the signal still ends the run";

    const fs::path reports = fs::path(dir.path()) / "crash-reports";
    const std::vector<fs::path> written = filesIn(reports);
    ASSERT_EQ(written.size(), 1u) << "one report in " << reports;
    EXPECT_EQ(written[0].extension(), ".txt");
    EXPECT_NE(contents(written[0]).find("signal SIGSEGV"), std::string::npos);

    testing::internal::CaptureStderr();
    {
      GameApp next(plainStart(dir, 1));
      EXPECT_EQ(next.run(), game::kExitOk) << next.error();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string seen = written[0].string() + ".seen";
    EXPECT_NE(log.find("the last run crashed; report kept at \"" + seen + "\""), std::string::npos) << log;
    EXPECT_EQ(filesIn(reports), std::vector<fs::path>{seen}) << "marked seen, so logged once";
  }
}

}  // namespace
