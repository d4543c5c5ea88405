#include "game/gameplay/reward_intersitial_ad_controller.h"

#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

/// What one showing of the advert has come to; the offer is settled by the first of the two.
struct Showing {
  engine::Ref<GameManager> manager;  // the level that asked; a later level is none of its business
  bool earned = false;
  bool declined = false;

  void decline() {
    if (earned || declined) return;
    declined = true;
    if (manager) manager->CloseRevivePanel();
  }
};

}  // namespace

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
  auto showing = std::make_shared<Showing>();
  showing->manager = GameManager::instance;
  if (!rewardedInterstitialAd) {  // not loaded (yet), or the device is offline
    showing->decline();
    return;
  }
  AdShowCallbacks callbacks;
  callbacks.failedToPresent = [showing] {
    engine::logInfo("Rewarded interstitial ad has failed to present.");
    showing->decline();
  };
  callbacks.presented = [] { engine::logInfo("Rewarded interstitial ad has presented."); };
  callbacks.dismissed = [showing] {
    engine::logInfo("Rewarded interstitial ad has dismissed presentation.");
    showing->decline();  // closed before its end: skipped
  };
  callbacks.paidEvent = [] { engine::logInfo("Rewarded interstitial ad has received a paid event."); };
  callbacks.userEarnedReward = [showing] {
    if (showing->declined) return;
    showing->earned = true;
    if (showing->manager) showing->manager->ReviveAdSuccessful();
    engine::logInfo("Earned");
  };
  if (!rewardedInterstitialAd->show(std::move(callbacks))) showing->decline();
}

}  // namespace game
