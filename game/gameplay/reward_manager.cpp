#include "game/gameplay/reward_manager.h"

#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/analytics.h"

namespace game {

void RewardManager::awake() { Instance = this; }

void RewardManager::OnEndRewardedAds() {
  switch (_ID) {
    case 0:
      keys::TotalCash.set(keys::TotalCash.get() + 500);
      if (MainMenuController::instance) MainMenuController::instance->UpdateCashTexts();
      analytics().logEvent("500_Coin_Reward");
      break;
    case 1:
      if (GunSelectionController::instance) GunSelectionController::instance->Rewardeguns();
      analytics().logEvent("Gun_Unlock_Reward");
      break;
    case 2: {
      const int mode = keys::ModeSelected.get();
      keys::LevelsUnlocked.set(mode, keys::LevelsUnlocked.get(mode) + 1);
      if (refreshLevelList) refreshLevelList();
      analytics().logEvent("Levels_Unlock_Reward");
      break;
    }
    case 3:
      if (GameManager::instance) GameManager::instance->doublerewardCoins();
      analytics().logEvent("Double_Coin_Reward");
      break;
    case 4:
      if (GameManager::instance) GameManager::instance->UnlockGunWithvideo();
      break;
    default:
      break;
  }
}

}  // namespace game
