// The Android project's manifest, XML and Gradle files, through scripts/android_check_project.sh:
// the project as it stands passes, and each kind of damage it is there to catch fails with its line
// (the project's own files, and the engine's sources that say where the shared image is copied).
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;

// Takes the project folder and the tree it is compared with separately, so the same check can run
// on the source tree or on a damaged copy. The script itself comes from the source tree in both
// cases, so a copy needs no scripts folder.
packaging::CommandResult checkProject(const fs::path& project, const fs::path& root) {
  return packaging::runCommand("bash " + packaging::quoted(packaging::sourceRoot() / "scripts/android_check_project.sh") +
                               " " + packaging::quoted(project) + " " + packaging::quoted(root));
}

/// A copy of what the check reads: the Android project and the sources it holds the project against.
void copyCheckedTree(const fs::path& to) {
  const fs::path root = packaging::sourceRoot();
  // The recursive copy creates the android folder but not its parents, so `to` must already exist.
  // It throws on a file that is already there, so `to` must also be fresh.
  fs::copy(root / "android", to / "android", fs::copy_options::recursive);
  // A file outside android/ that the script starts to read must be added here, or the copy lacks
  // it and the check may fail for that reason instead of the planted damage.
  for (const char* file : {"CMakeLists.txt", "app/CMakeLists.txt", "engine/platform/platform.cpp", "engine/platform/user_dirs.cpp"}) {
    // copy_file does not create parent folders. For the top-level CMakeLists.txt the parent is
    // `to` itself, and the call changes nothing.
    fs::create_directories((to / file).parent_path());
    fs::copy_file(root / file, to / file);
  }
}

// `pattern` is an ECMAScript regex and `with` may use $1 for its first group. A dot does not match
// a line break there, so a pattern spanning lines needs [\s\S].
void replaceIn(const fs::path& file, const std::string& pattern, const std::string& with) {
  const std::string before = packaging::readText(file);
  // Only the first match changes: "\\{" with "{{" adds a single opening bracket to the whole file.
  const std::string after = std::regex_replace(before, std::regex(pattern), with, std::regex_constants::format_first_only);
  // Catches a pattern that no longer fits the project's text. A file that cannot be opened reads
  // as empty and ends here too. The assertion leaves only this function, so the calling loop
  // carries on with its row.
  ASSERT_NE(before, after) << pattern << " not found in " << file;
  packaging::writeText(file, after);
}

// The baseline for the damage rows below: their failures point to the planted change only while
// the untouched tree passes.
TEST(PackagingProject, TheProjectIsWellFormed) {
  REQUIRE_PACKAGING_TOOL("xmllint");
  const packaging::CommandResult r = checkProject(packaging::sourceRoot() / "android", packaging::sourceRoot());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(PackagingProject, EachDamageIsCaught) {
  REQUIRE_PACKAGING_TOOL("xmllint");
  const std::string manifest = "android/app/src/main/AndroidManifest.xml", app = "android/app/build.gradle",
                    paths = "android/app/src/main/res/xml/shared_paths.xml",
                    java = "android/app/src/main/java/com/breachline/game/";
  // `file` is relative to the copy's root, and `report` is plain text to find in the script's
  // output, not a regex. In the "a second folder" row, $1 puts the matched files-path tag back and
  // a cache-path follows it, hence "names 2 folders".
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
      {"another library", java + "BreachlineActivity.java", "\"SDL2\", \"breachline\"", "\"SDL2\", \"main\"",
       "does not load the library"},
      {"no app module", "android/settings.gradle", "include ':app'", "", "does not include :app"},
      {"no file provider", manifest, "<provider[\\s\\S]*</provider>", "", "no FileProvider"},
      {"an exported provider", manifest, "android:exported=\"false\"", "android:exported=\"true\"", "is exported"},
      {"no URI grants", manifest, "grantUriPermissions=\"true\"", "grantUriPermissions=\"false\"", "does not grant"},
      {"a fixed authority", manifest, "\\$\\{applicationId\\}\\.", "com.example.", "not built from the application id"},
      {"the activity's own authority", java + "BreachlineActivity.java", "\"\\.fileprovider\"", "\".files\"",
       "does not name the provider's authority"},
      {"no paths file", manifest, "@xml/shared_paths", "@xml/other_paths", "paths file '@xml/other_paths' does not exist"},
      {"the whole internal storage", paths, "path=\"cache/shared/\"", "path=\".\"", "names files-path '.'"},
      {"the whole cache", paths, "path=\"cache/shared/\"", "path=\"cache/\"", "names files-path 'cache/'"},
      {"the device's root", paths, "files-path", "root-path", "names root-path"},
      {"a second folder", paths, "(<files-path[^>]*>)", "$1<cache-path name=\"all\" path=\".\" />", "names 2 folders"},
      {"the share copying elsewhere", "engine/platform/platform.cpp", "kSharedImageFolder = \"shared\"",
       "kSharedImageFolder = \"outbox\"", "not the internal storage's cache/outbox/"},
      {"the activity checking another folder", java + "SharedImages.java", "FOLDER = \"cache/shared\"", "FOLDER = \"cache\"",
       "checks images against another folder"},
      {"no androidx", app, "implementation 'androidx\\.core:core:[^']*'", "", "does not bring androidx.core"},
      {"androidx off", "android/gradle.properties", "android\\.useAndroidX=true", "android.useAndroidX=false",
       "does not turn androidx on"},
  };
  for (const auto& d : kDamage) {
    SCOPED_TRACE(d.what);
    // A new copy for each row keeps damages from adding up; it is deleted at the end of the
    // iteration.
    packaging::ScratchDir copy("project");
    copyCheckedTree(copy.path());
    replaceIn(copy.path() / d.file, d.pattern, d.with);
    // Both arguments point into the copy. With the source root as the second, the row that edits
    // engine/platform/platform.cpp would go unseen.
    const packaging::CommandResult r = checkProject(copy.path() / "android", copy.path());
    EXPECT_NE(r.exitCode, 0) << r.output;
    // A non-zero exit alone could come from another cause, such as a script that did not start, so
    // the row's own message must appear as well.
    EXPECT_NE(r.output.find(d.report), std::string::npos) << r.output;
  }
}

}  // namespace
