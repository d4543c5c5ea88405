// Crash reporting: on a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an uncaught
// exception a report with a backtrace is written to "crash-reports/" in the user folder; the next
// start logs each report it finds once and renames it "*.seen". The signal path only uses
// async-signal-safe calls on buffers prepared at install time. Depends on the engine logger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace game {

class CrashReporter {
 public:
  /// Installs the handlers; reports go to <userDir>/crash-reports/.
  static void install(const std::string& userDir);
  static bool installed();
  /// Logs every report left by an earlier run and marks it seen. Returns their paths: renamed, or
  /// as found when the rename failed (such a report is named again at the next start).
  static std::vector<std::string> collectPrevious(const std::string& userDir);
};

/// The crash-reporting client's start-up component: enabling it starts crash reporting.
class CrashReportingStartup : public engine::Component {
 public:
  static inline std::string userDir;
  void onEnable() override;
};

}  // namespace game
