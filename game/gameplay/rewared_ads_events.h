// RewaredAdsEvents: sits on a reward button. ShowRewaredAd asks the ad service for a rewarded
// advert; when the service reports the reward, the scene-wired handlers of onRewardedAdsDisplayed
// run. It subscribes to the service's reward action one second after each enable ("UserEnared") and
// leaves it when disabled, so a disabled button is never paid.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace game {

class RewaredAdsEvents : public engine::Component {
 public:
  std::vector<std::function<void()>> onRewardedAdsDisplayed;

  void ShowRewaredAd();
  void OnRewardedAdsDisplayed();
  void UserEnared();

  void onEnable() override;
  void onDisable() override;
  const engine::MessageTable* messageTable() const override;
};

}  // namespace game
