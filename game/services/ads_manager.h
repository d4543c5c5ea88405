// AdsManager: the game's single gateway to advertising. One instance lives for the whole run on an
// object kept across scene loads, created before the first scene (createAdsManager). Callers fire and
// forget: no operation returns a result, and callers skip the call when `Instance` is empty.
//
// A watched rewarded advert pays once, in one of two ways depending on the network that served it:
// every subscriber of OnUserEarnedReward is called, or RewardManager::Instance->OnEndRewardedAds().
// A skipped or failed advert pays nothing. The advertising SDK itself sits behind AdProvider.
// With a pacer set, every full-screen advert passes its rules first (ad_pacing.h).
// Depends on engine core, game/services/ad_provider.h and ad_pacing.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/services/ad_pacing.h"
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
  /// Takes the banner down, or drops the one still loading, so a screen without it shows none.
  virtual void HideBanner();
  /// Shows a rewarded advert; pays through one of the two reward paths when watched to the end.
  virtual void ShowRewardedAds();

  EarnedRewardAction OnUserEarnedReward;

  /// Real seconds that must pass after an interstitial shows before the next one may (a setting).
  float interstitialMinIntervalSeconds = 45.0f;
  /// The reward path of each rewarded advert, taken in turn (a setting; empty means subscribers).
  std::vector<RewardPath> rewardPaths{RewardPath::Subscribers};

  void setProvider(std::shared_ptr<AdProvider> provider) { provider_ = std::move(provider); }
  AdProvider* provider() const { return provider_.get(); }
  /// Paces full-screen adverts by `pacer`'s rules, on this manager's real clock; null: unpaced.
  void setPacer(std::unique_ptr<AdPacer> pacer) { pacer_ = std::move(pacer); }
  AdPacer* pacer() const { return pacer_.get(); }
  /// Real seconds on the clock adverts are paced by.
  double now() const;
  /// Starts loading an interstitial and a rewarded advert, so the first requests find them ready.
  void preload();

  void awake() override;
  void update() override;
  void onDestroy() override;

 protected:
  std::shared_ptr<AdProvider> provider_;

 private:
  /// One format's advert: loaded and waiting, loading, or neither.
  struct AdSlot {
    explicit AdSlot(AdFormat f) : format(f) {}
    AdFormat format;
    std::shared_ptr<LoadedAd> ad;
    bool loading = false;
    bool showWhenReady = false;
  };
  AdSlot& slot(AdFormat format);
  void request(AdSlot& slot);
  void loaded(AdFormat format, std::shared_ptr<LoadedAd> ad, const std::string& error);
  bool show(AdSlot& slot);
  void showOrWait(AdSlot& slot);
  AdShowCallbacks callbacksFor(AdFormat format);
  void payReward(RewardPath path);
  bool interstitialAllowed() const;
  /// Whether the pacer holds an advert of `format` back now (logged when it does).
  bool heldBack(AdFormat format) const;

  AdSlot appOpen_{AdFormat::AppOpen};
  AdSlot interstitial_{AdFormat::Interstitial};
  AdSlot rewarded_{AdFormat::Rewarded};
  std::optional<double> lastInterstitialAt_;
  size_t rewardedShown_ = 0;
  std::unique_ptr<AdPacer> pacer_;
};

/// Makes the kept ads object with its manager and the local provider (settings from the data folder,
/// overridden by the user folder). Called once by the app before the first scene; defined with the
/// house adverts (house_ads_provider.cpp).
AdsManager& createAdsManager(engine::Engine& engine, const std::string& dataDir, const std::string& userDir);

}  // namespace game
