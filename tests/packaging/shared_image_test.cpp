// The activity's Java, with the JDK when the machine has one (it is not one of the tools CI installs,
// so these tests are skipped without it, even where the packaging tools are required): the sources
// compile against the Android API they use (declared in tests/packaging/java/api), and the check on
// the image path the native side hands over attaches only an image lying directly in the shared folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;

#define SKIP_WITHOUT_JDK()                                                                \
  do {                                                                                    \
    if (!packaging::toolPresent("javac") || !packaging::toolPresent("java"))              \
      GTEST_SKIP() << "no JDK on this machine (CI does not install one)";                 \
  } while (0)

/// Compiles the activity's sources with the API's declarations and the image check's probe
/// (tests/packaging/java) into `out`, as Java 8 (the Android build's language level) with every
/// warning an error.
packaging::CommandResult compileActivity(const fs::path& out) {
  const fs::path root = packaging::sourceRoot();
  return packaging::runCommand("javac --release 8 -Xlint:all -Werror -d " + packaging::quoted(out) + " $(find " +
                               packaging::quoted(root / "android/app/src/main/java") + " " +
                               packaging::quoted(root / "tests/packaging/java") + " -name '*.java')");
}

TEST(PackagingJava, TheActivityCompilesAgainstTheApiItUses) {
  SKIP_WITHOUT_JDK();
  packaging::ScratchDir out("java_classes");
  const packaging::CommandResult r = compileActivity(out.path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(PackagingJava, OnlyAnImageDirectlyInTheSharedFolderIsAttached) {
  SKIP_WITHOUT_JDK();
  packaging::ScratchDir out("java_probe"), files("java_files");
  const packaging::CommandResult built = compileActivity(out.path());
  ASSERT_EQ(built.exitCode, 0) << built.output;

  const fs::path shared = files.path() / "cache/shared";
  for (const char* file : {"cache/shared/shot.png", "cache/shared/photo.JPG", "cache/shared/notes.txt",
                           "cache/shared/inner/deep.png", "cache/outside.png", "cache/shared2/prefix.png"})
    packaging::writeText(files.path() / file, "picture");
  fs::create_directories(shared / "folder.png");
  fs::create_symlink(files.path() / "cache/outside.png", shared / "link.png");

  const struct {
    std::string path;
    const char* expected;
  } kCases[] = {
      {(shared / "shot.png").string(), "image/png"},
      {(shared / "photo.JPG").string(), "image/jpeg"},
      {(shared / "inner/../shot.png").string(), "image/png"},
      {(shared / "../outside.png").string(), "refused"},
      {(files.path() / "cache/outside.png").string(), "refused"},
      {(files.path() / "cache/shared2/prefix.png").string(), "refused"},
      {(shared / "link.png").string(), "refused"},
      {(shared / "notes.txt").string(), "refused"},
      {(shared / "inner/deep.png").string(), "refused"},
      {(shared / "missing.png").string(), "refused"},
      {(shared / "folder.png").string(), "refused"},
      {"shot.png", "refused"},
      {"", "refused"},
  };
  // Run from the shared folder itself, so a relative path is refused for being relative, not absent.
  std::string command = "cd " + packaging::quoted(shared) + " && java -cp " + packaging::quoted(out.path()) +
                        " com.breachline.game.SharedImagesProbe " + packaging::quoted(shared);
  for (const auto& c : kCases) command += " " + packaging::quoted(c.path);
  const packaging::CommandResult r = packaging::runCommand(command);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::istringstream lines(r.output);
  for (const auto& c : kCases) {
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, c.expected) << "path '" << c.path << "'";
  }
}

}  // namespace
