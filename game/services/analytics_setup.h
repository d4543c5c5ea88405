// AnalyticsSetup: starts analytics and crash reporting with the first scene that holds it. Before the
// first frame it asks the analytics SDK to check its dependencies on a worker thread — the answer
// only stores the default app handle (or logs the failing status) — and 2 s of game time later it
// enables the crash-reporting start-up component on its own object. DisableLogs is the log switch.
// createServicesStartup() builds the object that holds all three, as the game's first scene does.
// Depends on engine core and game/services/crash_reporter.h.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"

namespace game {

class AnalyticsSetup : public engine::Component {
 public:
  /// The SDK's dependency check: returns its status, "available" when all is well. Tests replace it.
  static inline std::function<std::string()> checkDependencies = [] { return std::string("available"); };

  /// The default application handle, once the check has reported "available".
  std::optional<std::string> app() const;
  /// Waits for the worker thread (tests; also done on destroy).
  void waitForCheck();

  ~AnalyticsSetup() override { waitForCheck(); }
  void start() override;
  void onDestroy() override;

 private:
  struct CheckResult {
    std::mutex mutex;
    std::optional<std::string> app;
  };
  engine::Task startCrashReporting();

  std::shared_ptr<CheckResult> result_ = std::make_shared<CheckResult>();
  std::thread worker_;
};

/// DisableLogs: when `disable` is set, switches all engine logging off for the rest of the run.
/// Kept across scene loads.
class DisableLogs : public engine::Component {
 public:
  bool disable = false;
  static inline engine::Ref<DisableLogs> Instance;
  void awake() override;
};

/// Makes the start-up object of the game's first scene: AnalyticsSetup, the crash-reporting start-up
/// part (off until AnalyticsSetup turns it on) and DisableLogs (`disable` = `disableLogs`), which
/// keeps the object, and so the other two, across every later load.
engine::GameObject& createServicesStartup(bool disableLogs);

}  // namespace game
