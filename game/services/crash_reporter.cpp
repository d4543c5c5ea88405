/*
 * Turns a fatal signal or an uncaught exception into a text report on disk, and lets a later start
 * pick up what was left there. Installing fills a static directory buffer and hooks two entry
 * points, the signal handler and the terminate handler. Both end in the same writer, which builds
 * the file name on the stack and writes through a raw descriptor. They share one flag, so an abort
 * that follows a terminate report adds no second file. Collecting old reports works on the
 * directory alone and needs no installed handlers.
 */
#include "game/services/crash_reporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

#include "engine/core/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
char g_dir[1024] = {0};  // prepared at install: the handler must not allocate
bool g_installed = false;
volatile sig_atomic_t g_reporting = 0;

// Copies what fits and returns the new end, so calls can be chained. Text that is too long is cut,
// with one byte kept for the zero. `at` must be below `cap` on entry, because the zero is written
// even when nothing is copied.
size_t appendText(char* buf, size_t at, size_t cap, const char* text) {
  while (*text && at + 1 < cap) buf[at++] = *text++;
  buf[at] = 0;
  return at;
}

size_t appendNumber(char* buf, size_t at, size_t cap, unsigned long long v) {
  char digits[24];
  int n = 0;
  // Digits come out lowest first, so 305 is stored as 5, 0, 3 and copied back from the end. The
  // do-while makes 0 yield one digit.
  do digits[n++] = static_cast<char>('0' + v % 10); while ((v /= 10) && n < 23);
  while (n && at + 1 < cap) buf[at++] = digits[--n];
  buf[at] = 0;
  return at;
}

void writeText(int fd, const char* text) {
  ssize_t ignored = ::write(fd, text, std::strlen(text));
  (void)ignored;
}

/// Writes one report; safe to call from a signal handler.
void writeReport(const char* headline, const char* detail) {
  if (g_reporting) return;  // an abort after a terminate report must not write a second one
  g_reporting = 1;
  char path[1200];
  size_t at = appendText(path, 0, sizeof path, g_dir);
  at = appendText(path, at, sizeof path, "/crash-");
  at = appendNumber(path, at, sizeof path, static_cast<unsigned long long>(std::time(nullptr)));
  at = appendText(path, at, sizeof path, "-");
  appendNumber(path, at, sizeof path, static_cast<unsigned long long>(getpid()));
  appendText(path, std::strlen(path), sizeof path, ".txt");
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  writeText(fd, "Breachline crash report\n");
  writeText(fd, headline);
  writeText(fd, "\n");
  if (detail) {
    writeText(fd, detail);
    writeText(fd, "\n");
  }
  writeText(fd, "backtrace:\n");
  void* frames[64];
  int n = backtrace(frames, 64);
  backtrace_symbols_fd(frames, n, fd);
  ::fsync(fd);
  ::close(fd);
}

void onSignal(int sig) {
  writeReport(sig == SIGSEGV ? "signal SIGSEGV"
              : sig == SIGABRT ? "signal SIGABRT"
              : sig == SIGFPE  ? "signal SIGFPE"
              : sig == SIGILL  ? "signal SIGILL"
                               : "signal SIGBUS",
              nullptr);
  // The signal is blocked while its handler runs, so the raise below takes effect on return, and
  // the default action then ends the process with the original signal.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void onTerminate() {
  const char* what = "no exception";
  // Declared outside the try block so that `what` still points at live text when the report is
  // written.
  std::string message;
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      message = ex.what();
      what = message.c_str();
    } catch (...) {
      what = "an exception of unknown type";
    }
  }
  writeReport("uncaught exception", what);
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void CrashReporter::install(const std::string& userDir) {
  const fs::path dir = fs::path(userDir) / "crash-reports";
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The last byte is left alone and stays zero, and strncpy pads a shorter path with zeros, so a
  // repeated install leaves no tail of the earlier path.
  std::strncpy(g_dir, dir.c_str(), sizeof g_dir - 1);
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder now, not inside a handler
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (int sig : kSignals) sigaction(sig, &sa, nullptr);
  std::set_terminate(onTerminate);
  g_installed = true;
  engine::logInfo("CRASH: reporting to \"{}\"", dir.string());
}

bool CrashReporter::installed() { return g_installed; }

std::vector<std::string> CrashReporter::collectPrevious(const std::string& userDir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(fs::path(userDir) / "crash-reports", ec)) {
    // A handled report such as "crash-5-7.txt.seen" has the extension ".seen", so it is skipped
    // here and not logged again.
    if (entry.path().extension() != ".txt") continue;
    fs::path seen = entry.path();
    seen += ".seen";
    std::error_code renamed;
    fs::rename(entry.path(), seen, renamed);
    if (renamed) {  // left where it is, and named again at the next start
      engine::logWarning("CRASH: the last run crashed; report at \"{}\" (not marked seen: {})",
                         entry.path().string(), renamed.message());
      found.push_back(entry.path().string());
      continue;
    }
    engine::logWarning("CRASH: the last run crashed; report kept at \"{}\"", seen.string());
    found.push_back(seen.string());
  }
  return found;
}

void CrashReportingStartup::onEnable() {
  // Every start-up reports to its own run's folder, also when an earlier run of this process did.
  CrashReporter::install(userDir);
}

}  // namespace game
