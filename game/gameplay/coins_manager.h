// CoinsManager: the coin balance on a label ("TotalCash", refreshed when enabled and every frame, so
// coins paid from anywhere show at once) and the grant of coins bound to buttons or events.
// Depends on engine core/ui and the saved keys.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

class CoinsManager : public engine::Component {
 public:
  engine::Ref<engine::Text> CoinsText;

  /// Adds `Coins` to "TotalCash" and shows the new balance.
  void RewardedCoins(int Coins);
  /// Adds `coins` to "TotalCash" at once and returns the new balance; any label catches up next frame.
  static int AddCoins(int coins);

  void onEnable() override { showBalance(); }
  void update() override { showBalance(); }

 private:
  void showBalance();
};

}  // namespace game
