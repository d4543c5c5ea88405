// The list scripts/android_assets.sh packs against the files the game loads: every table, map and
// navigation mesh the game's own path functions name, the fonts the app loads, and the sounds the
// code loads by name are packed, and nothing is packed that the game never loads (a licence aside).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "game/core/app_paths.h"
#include "game/core/desktop_bindings.h"
#include "game/core/game_modes.h"
#include "game/menus/character_panel.h"
#include "game/player/gun_roster.h"
#include "game/scenes/level_tables.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"
#include "game/services/house_ads_settings.h"
#include "game/services/link_settings.h"
#include "game/train/gun_data.h"
#include "game/train/train_levels.h"
#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

Names packedList() {
  const packaging::CommandResult r =
      packaging::runCommand("bash " + packaging::quoted(packaging::sourceRoot() / "scripts/android_assets.sh") + " --list");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  Names names;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

/// The data files the game reads, through its own path functions, relative to the packed root.
Names dataFilesTheGameLoads() {
  const game::AppPaths saved = game::appPaths();
  game::setAppPaths({"data", "assets", {}});
  Names files = {game::charactersPath(),   game::levelTablesPath(), game::trainLevelsPath(),
                 game::gunDataPath(),      game::gunRosterPath(),   game::desktopBindingsPath(),
                 std::string("data/") + game::kLinkSettingsFile, std::string("data/") + game::kAdSettingsFile};
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    files.insert(game::mapLayoutPath(mode));
    files.insert(game::mapNavPath(mode));
  }
  game::setAppPaths(saved);
  return files;
}

/// Every source file of the game and the app, read once.
std::vector<std::string> gameSources() {
  std::vector<std::string> texts;
  for (const char* dir : {"game", "app"})
    for (const auto& e : fs::recursive_directory_iterator(packaging::sourceRoot() / dir))
      if (e.path().extension() == ".cpp" || e.path().extension() == ".h") texts.push_back(packaging::readText(e.path()));
  return texts;
}

Names matches(const std::vector<std::string>& texts, const std::regex& pattern, const std::string& prefix) {
  Names found;
  for (const std::string& text : texts)
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) found.insert(prefix + (*m)[1].str());
  return found;
}

Names under(const Names& names, const std::string& folder) {
  Names picked;
  for (const std::string& n : names)
    if (n.rfind(folder, 0) == 0) picked.insert(n);
  return picked;
}

std::string stemOf(const std::string& path) { return fs::path(path).stem().string(); }

TEST(PackagingAssets, TablesMapsAndNavMeshesArePackedExactly) {
  EXPECT_EQ(under(packedList(), "data/"), dataFilesTheGameLoads());
}

TEST(PackagingAssets, FontsTheAppLoadsArePackedWithTheirLicence) {
  const Names packed = under(packedList(), "assets/fonts/");
  const Names loaded = matches(gameSources(), std::regex("\"/fonts/([A-Za-z0-9_.-]+\\.ttf)\""), "assets/fonts/");
  ASSERT_FALSE(loaded.empty());
  Names packedFonts;
  for (const std::string& f : packed)
    if (f.find("LICENSE") == std::string::npos) packedFonts.insert(f);
    else EXPECT_TRUE(fs::exists(packaging::sourceRoot() / f));
  EXPECT_EQ(packedFonts, loaded);
}

TEST(PackagingAssets, SoundsTheCodeNamesArePackedAndNoOthers) {
  const Names packed = under(packedList(), "assets/sounds/");
  const std::vector<std::string> sources = gameSources();
  const Names loadedByName = matches(sources, std::regex("AudioClip::load\\(\"([a-z0-9_]+)\"\\)"), "");
  ASSERT_FALSE(loadedByName.empty());
  Names packedStems;
  for (const std::string& p : packed) packedStems.insert(stemOf(p));
  for (const std::string& name : loadedByName) EXPECT_TRUE(packedStems.count(name)) << name << " is loaded, not packed";
  // Names built in tables (gun voices, footstep loops) are quoted somewhere in the code as well.
  const Names quoted = matches(sources, std::regex("\"([a-z0-9_]+)\""), "");
  for (const std::string& stem : packedStems) EXPECT_TRUE(quoted.count(stem)) << stem << " is packed, never named";
}

}  // namespace
