// AdsManager: the game's single gateway to advertising. One instance lives for the whole run on an
// object kept across scene loads, created before the first scene (createAdsManager). Callers fire and
// forget: no operation returns a result, and callers skip the call when `Instance` is empty.
//
// A watched rewarded advert pays once, in one of two ways depending on the network that served it:
// every subscriber of OnUserEarnedReward is called, or RewardManager::Instance->OnEndRewardedAds().
// A skipped or failed advert pays nothing. The advertising SDK itself sits behind AdProvider.
// Depends on engine core and game/services/ad_provider.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "game/services/ad_provider.h"

namespace game {

/// Subscribers called, without arguments, when a rewarded advert has been watched to the end. Each
/// subscriber is tied to a component so it can remove itself; a destroyed owner is skipped.
class EarnedRewardAction {
 public:
  void add(const engine::Component& owner, std::function<void()> handler);
  void remove(const engine::Component& owner);
  void invoke();
  size_t size() const;

 private:
  struct Subscriber {
    engine::Ref<engine::Component> owner;
    std::function<void()> handler;
  };
  std::vector<Subscriber> subscribers_;
};

class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> Instance;

  /// Starts loading an app-open advert so a later request finds one ready.
  virtual void LoadAd();
  /// Shows the app-open advert at once if one is loaded; otherwise nothing visible happens.
  virtual void ShowAdIfAvailable();
  /// Loads an app-open advert and shows it once ready.
  virtual void ShowAppOpen();
  /// Shows a full-screen interstitial if one is ready (and allowed), otherwise nothing.
  virtual void ShowInterstialAds();
  /// Replaces any banner with an adaptive banner at the top of the screen.
  virtual void TopAdeptiveBanner();
  /// Shows a rewarded advert; pays through one of the two reward paths when watched to the end.
  virtual void ShowRewardedAds();

  EarnedRewardAction OnUserEarnedReward;

  void setProvider(std::shared_ptr<AdProvider> provider) { provider_ = std::move(provider); }
  AdProvider* provider() const { return provider_.get(); }

  void awake() override;
  void onDestroy() override;

 protected:
  std::shared_ptr<AdProvider> provider_;
};

/// Makes the kept ads object with its manager and the local provider (settings from the data folder,
/// overridden by the user folder). Called once by the app before the first scene.
AdsManager& createAdsManager(engine::Engine& engine, const std::string& dataDir, const std::string& userDir);

}  // namespace game
