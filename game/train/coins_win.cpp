// Coins and progress for a won secondary level. Depends on engine core, the saved keys and the
// level loader's guarded "Level_No" read.
#include "game/train/coins_win.h"

#include <algorithm>
#include <optional>

#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/train/level_loader.h"

namespace game {

void CoinsWin::start() { instance = this; }

void CoinsWin::RewardWin() {
  const std::optional<size_t> n = secondaryLevelEntry(Level_Coins.size(), "CoinsWin level");
  if (!n) return;
  keys::Coins.set(cappedSum(keys::Coins.get(), Level_Coins[*n]));
  const int next = static_cast<int>(*n) + 1;
  keys::Levels.set(std::max(keys::Levels.get(), next));
}

}  // namespace game
