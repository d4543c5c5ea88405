/*
 * Every grant is saved before the label is redrawn from the saved key, so the label shows what was
 * stored, not a separate count.
 */
#include "game/gameplay/coins_manager.h"

#include <string>

#include "game/core/saved_keys.h"

namespace game {

int CoinsManager::AddCoins(int coins) {
  const int balance = keys::TotalCash.get() + coins;
  keys::TotalCash.set(balance);
  return balance;
}

void CoinsManager::RewardedCoins(int Coins) {
  AddCoins(Coins);
  showBalance();
}

void CoinsManager::showBalance() {
  if (CoinsText) CoinsText->setText(std::to_string(keys::TotalCash.get()));
}

}  // namespace game
