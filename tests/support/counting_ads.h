// An ad service double for game tests: it counts every request instead of showing anything, and, when
// told a reward path, pays a rewarded advert at once through it (the subscribers of
// OnUserEarnedReward, or RewardManager::Instance), as a watched advert would.
#pragma once

#include <optional>

#include "game/gameplay/reward_manager.h"
#include "game/services/ads_manager.h"

namespace test_support {

class CountingAds : public game::AdsManager {
 public:
  int interstitials = 0, rewarded = 0, loads = 0, shownIfAvailable = 0, appOpens = 0, banners = 0;
  /// Unset: rewarded adverts are only counted.
  std::optional<game::RewardPath> path;

  void ShowInterstialAds() override { ++interstitials; }
  void ShowRewardedAds() override {
    ++rewarded;
    if (path == game::RewardPath::Subscribers) OnUserEarnedReward.invoke();
    if (path == game::RewardPath::Manager && game::RewardManager::Instance) game::RewardManager::Instance->OnEndRewardedAds();
  }
  void LoadAd() override { ++loads; }
  void ShowAdIfAvailable() override { ++shownIfAvailable; }
  void ShowAppOpen() override { ++appOpens; }
  void TopAdeptiveBanner() override { ++banners; }
};

}  // namespace test_support
