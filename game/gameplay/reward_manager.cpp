/*
 * Runs the reward chosen by _ID, either changing saved progress here or handing over to the menu,
 * shop or level controller. Those controllers are reached through their static instances, and a
 * missing one just skips its call.
 */
#include "game/gameplay/reward_manager.h"

#include <limits>

#include "game/core/game_modes.h"
#include "game/core/index_guard.h"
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
      keys::TotalCash.set(cappedSum(keys::TotalCash.get(), 500));
      if (MainMenuController::instance) MainMenuController::instance->UpdateCashTexts();
      analytics().logEvent("500_Coin_Reward");
      break;
    case 1:
      if (GunSelectionController::instance) GunSelectionController::instance->Rewardeguns();
      analytics().logEvent("Gun_Unlock_Reward");
      break;
    case 2: {
      // The level list shows the guarded mode, so that is the one that opens a level; a count
      // already at the top stays there rather than wrapping round.
      const int mode = guardIndex(keys::ModeSelected.get(), kModeCount, "mode");
      const int unlocked = keys::LevelsUnlocked.get(mode);
      // A saved count of 4 becomes 5. The maximum is tested first because adding one to it would
      // overflow a signed int, which is undefined.
      keys::LevelsUnlocked.set(mode, unlocked == std::numeric_limits<int>::max() ? unlocked : unlocked + 1);
      // The count is stored before the hook runs, so a list that rereads it finds the new level
      // open. The test is needed because calling an empty std::function throws.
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
