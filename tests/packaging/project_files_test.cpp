// The Android project's manifest, XML and Gradle files, through scripts/android_check_project.sh:
// the project as it stands passes, and each kind of damage it is there to catch fails with its line.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;

packaging::CommandResult checkProject(const fs::path& project) {
  const fs::path root = packaging::sourceRoot();
  return packaging::runCommand("bash " + packaging::quoted(root / "scripts/android_check_project.sh") + " " +
                               packaging::quoted(project) + " " + packaging::quoted(root));
}

void replaceIn(const fs::path& file, const std::string& pattern, const std::string& with) {
  const std::string before = packaging::readText(file);
  const std::string after = std::regex_replace(before, std::regex(pattern), with, std::regex_constants::format_first_only);
  ASSERT_NE(before, after) << pattern << " not found in " << file;
  packaging::writeText(file, after);
}

TEST(PackagingProject, TheProjectIsWellFormed) {
  REQUIRE_PACKAGING_TOOL("xmllint");
  const packaging::CommandResult r = checkProject(packaging::sourceRoot() / "android");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(PackagingProject, EachDamageIsCaught) {
  REQUIRE_PACKAGING_TOOL("xmllint");
  const std::string manifest = "app/src/main/AndroidManifest.xml", app = "app/build.gradle";
  const struct {
    const char* what;
    std::string file, pattern, with, report;
  } kDamage[] = {
      {"an unclosed tag", manifest, "</application>", "", "not well-formed XML"},
      {"portrait", manifest, "sensorLandscape", "portrait", "not sensorLandscape"},
      {"a window with a title bar", manifest, "Theme.NoTitleBar.Fullscreen", "Theme.Material", "full-screen"},
      {"a permission more", manifest, "(<uses-permission[^>]*>)",
       "$1<uses-permission android:name=\"android.permission.INTERNET\" />", "permissions are"},
      {"a permission less", manifest, "<uses-permission[^>]*>", "", "permissions are"},
      {"an unclosed block", app, "\\{", "{{", "unclosed bracket or quote"},
      {"an unclosed string", app, "'arm64-v8a'", "'arm64-v8a", "unclosed bracket or quote"},
      {"one ABI only", app, ", 'armeabi-v7a'", "", "does not build armeabi-v7a"},
      {"another CMakeLists", app, "'\\.\\./\\.\\./CMakeLists.txt'", "'../CMakeLists.txt'", "not the top-level"},
      {"another library", "app/src/main/java/com/breachline/game/BreachlineActivity.java", "\"SDL2\", \"breachline\"",
       "\"SDL2\", \"main\"", "does not load the library"},
      {"no app module", "settings.gradle", "include ':app'", "", "does not include :app"},
  };
  for (const auto& d : kDamage) {
    SCOPED_TRACE(d.what);
    packaging::ScratchDir copy("project");
    fs::copy(packaging::sourceRoot() / "android", copy.path(), fs::copy_options::recursive);
    replaceIn(copy.path() / d.file, d.pattern, d.with);
    const packaging::CommandResult r = checkProject(copy.path());
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(d.report), std::string::npos) << r.output;
  }
}

}  // namespace
