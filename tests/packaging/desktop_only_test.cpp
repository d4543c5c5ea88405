// No desktop-only call is reached on the Android path. The desktop-only pieces (the XDG folders and
// $HOME, desktop launchers and the X window system, shell commands, the share sheet's stand-in file)
// may appear only in the platform layer, and there only on the desktop side of an __ANDROID__ test:
// under #ifndef __ANDROID__ / #if !defined(__ANDROID__), or in the #else of #ifdef __ANDROID__.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;

struct DesktopPiece {
  const char* token;  // a regular expression
  const char* what;
};

const DesktopPiece kDesktopOnly[] = {
    {"\\bXDG_DATA_HOME\\b", "the XDG data folder"},  {"\\bXDG_CACHE_HOME\\b", "the XDG cache folder"},
    {"\\b(get)?env\\(\"HOME\"\\)", "the home folder"}, {"xdg-open", "the desktop's opener"},
    {"X11/", "the X window system"},                  {"SDL_syswm", "the native window system"},
    {"\\bpopen\\(", "a shell command"},               {"std::system\\(", "a shell command"},
    {"\"share_sheet\\.txt\"", "the share sheet's stand-in file"},
};

// Where the pieces may be: the platform layer. The game names the stand-in file in its messages
// (what it tells the player), which reach no desktop call.
const char* const kPlatformLayer = "engine/platform/";
const char* const kNamedOnly[] = {"game/services/share_sheet.h:the share sheet's stand-in file"};

/// The text with comments blanked (strings kept), so a comment naming a piece does not count.
std::string withoutComments(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, String, Char } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/') state = Line, out[i] = ' ';
        else if (c == '/' && next == '*') state = Block, out[i] = ' ';
        else if (c == '"') state = String;
        else if (c == '\'') state = Char;
        break;
      case Line:
        if (c == '\n') state = Code;
        else out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') state = Code, out[i] = out[i + 1] = ' ', ++i;
        else if (c != '\n') out[i] = ' ';
        break;
      case String:
      case Char:
        if (c == '\\') ++i;
        else if (c == (state == String ? '"' : '\'') || c == '\n') state = Code;
        break;
    }
  }
  return out;
}

struct Occurrence {
  std::string where;  // file:line
  std::string what;
  bool desktopSide = false;
};

/// Each piece in `text`, with whether its line is on the desktop side of an __ANDROID__ test.
std::vector<Occurrence> findPieces(const std::string& file, const std::string& text) {
  static const std::vector<std::regex> patterns = [] {
    std::vector<std::regex> compiled;
    for (const DesktopPiece& p : kDesktopOnly) compiled.emplace_back(p.token);
    return compiled;
  }();
  std::vector<Occurrence> found;
  std::vector<int> sides;  // per open #if: 1 desktop, -1 Android, 0 neither
  std::istringstream lines(withoutComments(text));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const size_t hash = line.find_first_not_of(" \t");
    if (hash != std::string::npos && line[hash] == '#') {
      const std::string directive = line.substr(hash);
      const bool android = directive.find("__ANDROID__") != std::string::npos;
      if (directive.rfind("#ifndef", 0) == 0) sides.push_back(android ? 1 : 0);
      else if (directive.rfind("#ifdef", 0) == 0) sides.push_back(android ? -1 : 0);
      else if (directive.rfind("#if", 0) == 0)
        sides.push_back(!android ? 0 : directive.find("!defined") != std::string::npos ? 1 : -1);
      else if (directive.rfind("#else", 0) == 0 && !sides.empty()) sides.back() = -sides.back();
      else if (directive.rfind("#elif", 0) == 0 && !sides.empty()) sides.back() = 0;
      else if (directive.rfind("#endif", 0) == 0 && !sides.empty()) sides.pop_back();
      continue;
    }
    bool desktop = false;
    for (int s : sides) desktop = desktop || s == 1;
    for (size_t i = 0; i < std::size(kDesktopOnly); ++i)
      if (std::regex_search(line, patterns[i])) found.push_back({file + ":" + std::to_string(number), kDesktopOnly[i].what, desktop});
  }
  return found;
}

bool allowed(const std::string& file, const Occurrence& o) {
  if (file.rfind(kPlatformLayer, 0) == 0) return o.desktopSide;
  for (const char* named : kNamedOnly)
    if (file + ":" + o.what == named) return true;
  return false;
}

TEST(PackagingDesktopOnly, ThePreprocessorSidesAreReadRight) {
  const std::string fixture =
      "// xdg-open in a comment\n"
      "#ifndef __ANDROID__\n"
      "auto a = env(\"HOME\");\n"        // 3: desktop
      "#else\n"
      "auto b = env(\"HOME\");\n"        // 5: Android
      "#endif\n"
      "#ifdef __ANDROID__\n"
      "#else\n"
      "#if FOO\n"
      "popen(\"x\");\n"                  // 10: desktop (nested)
      "#endif\n"
      "#endif\n"
      "#if !defined(__ANDROID__)\n"
      "std::system(\"y\");\n"            // 14: desktop
      "#endif\n"
      "const char* s = \"/* X11/ */\";\n"  // 16: outside, a string is code
      "void playAppopen(); T* system();\n";  // 17: names that only look like pieces
  std::vector<std::string> seen;
  for (const Occurrence& o : findPieces("f", fixture)) seen.push_back(o.where + (o.desktopSide ? " desktop" : " both"));
  EXPECT_EQ(seen, (std::vector<std::string>{"f:3 desktop", "f:5 both", "f:10 desktop", "f:14 desktop", "f:16 both"}));
}

TEST(PackagingDesktopOnly, NoDesktopOnlyPieceOnTheAndroidPath) {
  const fs::path root = packaging::sourceRoot();
  size_t desktopPieces = 0;
  for (const char* dir : {"engine", "game", "app"})
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      const std::string file = fs::relative(e.path(), root).generic_string();
      for (const Occurrence& o : findPieces(file, packaging::readText(e.path()))) {
        EXPECT_TRUE(allowed(file, o)) << o.where << ": " << o.what << " is desktop-only";
        desktopPieces += o.desktopSide;
      }
    }
  EXPECT_GT(desktopPieces, 0u) << "the scan found none of the desktop side's own pieces";
}

}  // namespace
