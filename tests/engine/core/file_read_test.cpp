// The file reader: a regular file comes back whole (text or bytes), and every other case - missing,
// a directory, a pipe, a read error, over the cap - comes back as its own status with a reason,
// without throwing or blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/file_read.h"
#include "flows/temp_dir.h"

namespace {

using engine::FileReadStatus;
namespace fs = std::filesystem;

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Reading this fails with an I/O error although it opens as a regular file: the process's own
/// memory at address 0. Works for any user, where taking away read permission does not stop root.
std::string unreadable(const std::string& path) {
  fs::create_symlink("/proc/self/mem", path);
  return path;
}

struct FailCase {
  const char* what;
  std::function<std::string(const std::string& path)> make;  // makes the case at or under `path`; what to read
  FileReadStatus status;
  std::string reason;  // part of it
};

TEST(FileRead, EveryFailureHasItsOwnStatusAndAReason) {
  TempDir dir;
  const std::vector<FailCase> cases = {
      {"missing", [](const std::string& p) { return p; }, FileReadStatus::Missing, "does not exist"},
      {"under a file", [](const std::string& p) { write(p, "x"); return p + "/inside.json"; },
       FileReadStatus::Missing, "does not exist"},
      {"directory", [](const std::string& p) { fs::create_directory(p); return p; }, FileReadStatus::NotRegularFile,
       "is a directory"},
      {"pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); return p; }, FileReadStatus::NotRegularFile,
       "not a regular file"},
      {"read error", unreadable, FileReadStatus::ReadError, "gives a read error"},
      {"over the cap", [](const std::string& p) { write(p, std::string(101, 'x')); return p; },
       FileReadStatus::TooLarge, "larger than the limit of 100 bytes"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const FailCase& c = cases[i];
    const std::string path = c.make(dir.path() + "/case" + std::to_string(i));
    const auto text = engine::readTextFile(path, 100);
    EXPECT_EQ(text.status, c.status) << c.what;
    EXPECT_NE(text.reason.find(c.reason), std::string::npos) << c.what << ": " << text.reason;
    EXPECT_TRUE(text.bytes.empty()) << c.what;
    const auto bytes = engine::readBinaryFile(path, 100);
    EXPECT_EQ(bytes.status, c.status) << c.what << " (binary)";
    EXPECT_TRUE(bytes.bytes.empty()) << c.what << " (binary)";
  }
}

TEST(FileRead, ARegularFileUpToTheCapComesBackWhole) {
  TempDir dir;
  const std::string path = dir.path() + "/data.bin";
  const std::string content("a\0b\r\n\xff", 6);
  write(path, content);
  const auto text = engine::readTextFile(path, content.size());
  ASSERT_TRUE(text.ok()) << text.reason;
  EXPECT_EQ(text.bytes, content) << "bytes unchanged, the cap itself allowed";
  EXPECT_TRUE(text.reason.empty());
  const auto bytes = engine::readBinaryFile(path);
  ASSERT_TRUE(bytes.ok()) << bytes.reason;
  EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), content);

  write(path, "");
  EXPECT_TRUE(engine::readTextFile(path).ok()) << "an empty file is read, as empty";
  write(path, std::string(engine::kTextFileCap + 1, ' '));
  EXPECT_EQ(engine::readTextFile(path).status, FileReadStatus::TooLarge) << "text files stop at 1 MB by default";
}

TEST(FileRead, TheTailIsTheEndOfAFileOfAnySize) {
  TempDir dir;
  const std::string path = dir.path() + "/log.txt";
  write(path, std::string(5000, 'x') + "last line\n");
  const auto tail = engine::readTextFileTail(path, 10);
  ASSERT_TRUE(tail.ok()) << tail.reason;
  EXPECT_EQ(tail.bytes, "last line\n");
  write(path, "short");
  EXPECT_EQ(engine::readTextFileTail(path, 10).bytes, "short");
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(engine::readTextFileTail(path, 10).status, FileReadStatus::NotRegularFile);
}

}  // namespace
