#include "game/gameplay/reward_intersitial_ad_controller.h"

#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "game/services/ads_manager.h"

namespace game {

void RewardIntersitialAdController::onEnable() {
  if (!AdsManager::Instance || !AdsManager::Instance->provider()) return;
  AdProvider& sdk = *AdsManager::Instance->provider();
  engine::Ref<RewardIntersitialAdController> self(this);
  sdk.load(AdFormat::RewardedInterstitial, sdk.adUnitId(AdFormat::RewardedInterstitial),
           [self](std::shared_ptr<LoadedAd> ad, const std::string& error) {
             if (!self || !ad || !error.empty()) return;
             self->rewardedInterstitialAd = std::move(ad);
           });
}

void RewardIntersitialAdController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) return;
  AdShowCallbacks callbacks;
  callbacks.failedToPresent = [] { engine::logInfo("Rewarded interstitial ad has failed to present."); };
  callbacks.presented = [] { engine::logInfo("Rewarded interstitial ad has presented."); };
  callbacks.dismissed = [] { engine::logInfo("Rewarded interstitial ad has dismissed presentation."); };
  callbacks.paidEvent = [] { engine::logInfo("Rewarded interstitial ad has received a paid event."); };
  callbacks.userEarnedReward = [] {
    if (GameManager::instance) GameManager::instance->ReviveAdSuccessful();
    engine::logInfo("Earned");
  };
  rewardedInterstitialAd->show(std::move(callbacks));
}

}  // namespace game
