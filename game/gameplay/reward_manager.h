// RewardManager: pays the reward of a watched rewarded advert (the ad service calls
// OnEndRewardedAds on the manager created last). `_ID` picks the reward, set in the scene:
//   0  +500 "TotalCash"                       "500_Coin_Reward"
//   1  the shop's shown gun becomes owned      "Gun_Unlock_Reward"
//   2  one more level open in the chosen mode  "Levels_Unlock_Reward"
//   3  the level's coins once more             "Double_Coin_Reward"
//   4  gun 2 unlocked from the gun offer       (no event)
// Any other id pays nothing. Reward 0 also brings the menu's coin labels up to date. The level list
// (reward 2) is refreshed through a hook the menu scene sets, so this file needs no level screen.
// Depends on GameManager, the gun shop, MainMenuController, saved progress and analytics.
#pragma once

#include <functional>

#include "engine/core/engine.h"

namespace game {

class RewardManager : public engine::Component {
 public:
  int _ID = 0;
  static inline engine::Ref<RewardManager> Instance;

  /// Reward 2's refresh of the level list on show, set by the menu scene; unset skips the step.
  static inline std::function<void()> refreshLevelList;

  void OnEndRewardedAds();
  void awake() override;
};

}  // namespace game
