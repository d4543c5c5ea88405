/*
 * Ties a button's enabled time to the ad service's reward action: enabling schedules the
 * subscription, disabling undoes it, and a reported reward runs the wired handlers in order.
 */
#include "game/gameplay/rewared_ads_events.h"

#include "game/services/ads_manager.h"

namespace game {

void RewaredAdsEvents::onEnable() { invoke("UserEnared", 1.0f); }

void RewaredAdsEvents::UserEnared() {
  if (!AdsManager::Instance || !isActiveAndEnabled()) return;
  AdsManager::Instance->OnUserEarnedReward.remove(*this);  // never twice after quick re-enables
  AdsManager::Instance->OnUserEarnedReward.add(*this, [this] { OnRewardedAdsDisplayed(); });
}

void RewaredAdsEvents::onDisable() {
  // Stops a subscription still waiting when the button is disabled within its first second.
  cancelInvoke("UserEnared");
  if (AdsManager::Instance) AdsManager::Instance->OnUserEarnedReward.remove(*this);
}

void RewaredAdsEvents::ShowRewaredAd() {
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardedAds();
}

void RewaredAdsEvents::OnRewardedAdsDisplayed() {
  for (auto& handler : onRewardedAdsDisplayed)
    if (handler) handler();
}

const engine::MessageTable* RewaredAdsEvents::messageTable() const {
  // The name must match the string given to invoke and cancelInvoke.
  static const engine::MessageTable table = engine::MessageTable().on("UserEnared", &RewaredAdsEvents::UserEnared);
  return &table;
}

}  // namespace game
