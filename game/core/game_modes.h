// The game's modes: one map each, in mode order, with the titles the level and the menus show.
// Depends on the standard library only.
#pragma once

#include <array>

namespace game {

inline constexpr int kModeCount = 4;
inline constexpr std::array<const char*, kModeCount> kModeTitles = {"SHIPYARD", "TERRORIST BASE", "CONTAINERS",
                                                                    "BLACK OPS"};

}  // namespace game
