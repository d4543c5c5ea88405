// The character selection panel of the main menu, as the menu scene's data would hold it: the
// "Character" panel with its PlayerSelectionController and every field wired — the list of
// characters with their highlights, the name, four stat bars, the lock, the price tag and buy
// button, the "Are you sure?" confirmation, the not-enough-coins message, a coin label, back and
// next — and, in the world, the stand with one soldier figure per character, turning slowly in
// front of the menu camera. The characters (names, prices, stats, looks) come from
// data/characters.json; a damaged file falls back to the built-in table with a warning.
// Depends on engine core/render/ui, scene_ui.h, soldier_templates.h, data_file.h,
// PlayerSelectionController and MainMenuController.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/scenes/soldier_templates.h"

namespace game {

/// The four stats every character shows, 0-100, in the controller's order.
enum CharacterStat { kRangeStat, kDamageStat, kFireRateStat, kScopeStat, kCharacterStatCount };

struct CharacterInfo {
  std::string name;
  int price = 0;  // coins; character 0 is always free
  std::array<float, kCharacterStatCount> stats{};
  SoldierColours look;
};

/// At most this many characters: the list keeps to the left of the screen.
inline constexpr size_t kMaxCharacters = 6;

/// The characters of data/characters.json in the game's data folder.
std::string charactersPath();
/// The characters in `path`, checked field by field; unusable values fall back to the built-in
/// character of that index (or are left out past the built-in table), and a file that cannot be
/// read gives the built-in table.
std::vector<CharacterInfo> loadCharacters(const std::string& path);

/// Builds the "Character" panel (inactive) under the menu canvas `canvas`, and the stand of
/// models ("CharacterModels", hidden until the panel shows) in the world, placed for a camera at
/// (0, 1.6, 0) looking along +Z. When the canvas carries the MainMenuController, the panel's coin
/// label ("Character/CoinsBox/CoinsText") joins its `TotalCashTexts`.
engine::GameObject& buildCharacterPanel(engine::Transform& canvas);

}  // namespace game
