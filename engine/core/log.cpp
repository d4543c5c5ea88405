/*
 * Filters lines by one shared level and switch, then passes them to a stderr logger. That state is
 * built on first use, which also registers the logger under kLoggerName. Fatal errors bypass the
 * filter.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

namespace engine {
namespace {

struct LogState {
  LogLevel level = LogLevel::Info;
  bool enabled = true;
  std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt(kLoggerName);
  // The logger accepts every level, which leaves the filtering to logLine().
  LogState() { logger->set_pattern("[%L] %v"); logger->set_level(spdlog::level::trace); }
};

LogState& state() {
  static LogState s;
  return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: break;
  }
  return spdlog::level::off;
}

}  // namespace

void setLogLevel(LogLevel level) { state().level = level; }
LogLevel logLevel() { return state().level; }
void setLogEnabled(bool enabled) { state().enabled = enabled; }
bool logEnabled() { return state().enabled && state().level != LogLevel::Off; }

void logLine(LogLevel level, std::string_view text) {
  // The comparison relies on the enum running from Debug up to Off.
  if (!logEnabled() || level < state().level || level == LogLevel::Off) return;
  // The text is an argument, not the format, so braces in it print unchanged.
  state().logger->log(toSpd(level), "{}", text);
}

void fatalError(const char* file, int line, std::string_view what) {
  state().logger->critical("{}:{}: {}", file, line, what);
  // abort() runs no destructors, so buffered output has to be flushed first.
  state().logger->flush();
  std::abort();
}

}  // namespace engine
