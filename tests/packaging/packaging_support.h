// Helpers of the packaging checks: the source tree's root, running a shell command with its output,
// scratch folders, and the rule for tools CI installs (glslangValidator, xmllint): a test without
// its tool is skipped on a developer's machine and fails where BREACHLINE_REQUIRE_PACKAGING_TOOLS=1.
// Depends on GoogleTest and the standard library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace packaging {

inline std::filesystem::path sourceRoot() { return BREACHLINE_SOURCE_DIR; }

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char chunk[4096];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline bool toolPresent(const std::string& tool) {
  return runCommand("command -v " + tool + " >/dev/null").exitCode == 0;
}

inline bool toolsRequired() {
  const char* v = std::getenv("BREACHLINE_REQUIRE_PACKAGING_TOOLS");
  return v && std::string(v) == "1";
}

/// A fresh, empty folder under the system's temporary folder (one per process and object, as ctest
/// runs the tests side by side), removed when the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("breachline_" + name + "_" + std::to_string(::getpid()) + "_" +
               std::to_string(reinterpret_cast<uintptr_t>(this)))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace packaging

/// Skips the test when `tool` is missing, or fails it where CI requires the tools.
#define REQUIRE_PACKAGING_TOOL(tool)                                                          \
  do {                                                                                        \
    if (!packaging::toolPresent(tool)) {                                                      \
      if (packaging::toolsRequired()) FAIL() << tool << " is missing";                        \
      GTEST_SKIP() << tool << " is not installed (CI installs it)";                           \
    }                                                                                         \
  } while (0)
