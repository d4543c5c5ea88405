// The engine logger: levelled, module-prefixed lines on stderr through spdlog. Game code uses it for
// debug text; `setLogEnabled(false)` silences everything (the game's log switch uses it).
// Depends on spdlog (and its fmt for the format strings).
#pragma once

#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

/// The spdlog logger every line goes through (tests add a sink to it to read what was logged).
inline constexpr const char* kLoggerName = "engine";

void setLogLevel(LogLevel level);
LogLevel logLevel();
/// Switches all engine logging on or off without forgetting the chosen level.
void setLogEnabled(bool enabled);
bool logEnabled();

void logLine(LogLevel level, std::string_view text);

template <class... Args>
void logDebug(fmt::format_string<Args...> f, Args&&... args) {
  if (logEnabled()) logLine(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logInfo(fmt::format_string<Args...> f, Args&&... args) {
  if (logEnabled()) logLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> f, Args&&... args) {
  if (logEnabled()) logLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> f, Args&&... args) {
  if (logEnabled()) logLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// A programming error: logs file:line and aborts. Bad data never goes through here.
[[noreturn]] void fatalError(const char* file, int line, std::string_view what);

}  // namespace engine

#define ENGINE_ASSERT(cond, what)                                   \
  do {                                                              \
    if (!(cond)) ::engine::fatalError(__FILE__, __LINE__, (what)); \
  } while (0)
