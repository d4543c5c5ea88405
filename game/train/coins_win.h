// CoinsWin: pays the coins of the secondary level just won into "Coins" and opens the next
// secondary level ("Levels" raised to at least the won level + 1), so the level screen's lock
// follows the wins. Bound in the scene to the win screen. Depends on engine core and the saved keys.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace game {

class CoinsWin : public engine::Component {
 public:
  std::vector<int> Level_Coins;  // coins per level index ("Level_No"), set by the scene builder
  static inline engine::Ref<CoinsWin> instance;

  void start() override;
  void RewardWin();
};

}  // namespace game
