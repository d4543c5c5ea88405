// RewardIntersitialAdController: on the revive panel. Each time the panel is enabled it loads a
// rewarded interstitial straight from the advertising SDK (AdsManager's provider); when the revive
// countdown ends it shows the loaded advert, and a watched advert revives the player. When there is
// no advert to play (not loaded, offline, cannot be shown) or it is closed before its end, the
// offer is declined as by its close button, so the game never waits on a frozen "0".
// Depends on game/services (AdsManager, AdProvider) and GameManager.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "game/services/ad_provider.h"

namespace game {

class RewardIntersitialAdController : public engine::Component {
 public:
  std::shared_ptr<LoadedAd> rewardedInterstitialAd;

  /// Shows the held advert; revives on its reward, declines the offer when it does not pay.
  void ShowRewardedInterstitialAd();
  void onEnable() override;
};

}  // namespace game
