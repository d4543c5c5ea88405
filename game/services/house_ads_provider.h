// HouseAdProvider: the local advertising network. It serves our own "house" adverts through the
// engine UI (house_ads_screen.h) with the behaviour of a real network: a load takes its time
// (real seconds) and fails now and then (the failure rate, drawn from a seeded source), an ad
// unit the settings do not name never fills, nothing loads or shows while the device is offline,
// one full-screen advert at a time, and a loaded advert shows once. Headless runs cannot tap, so
// there a finished advert closes itself and a rewarded one is watched or skipped as the settings say.
// Depends on engine core, engine/platform (reachability, headless) and the house advert screens.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "game/services/ad_provider.h"
#include "game/services/ads_manager.h"
#include "game/services/house_ads_screen.h"
#include "game/services/house_ads_settings.h"

namespace game {

class HouseAdProvider final : public AdProvider, public std::enable_shared_from_this<HouseAdProvider> {
 public:
  /// `seed` decides which loads fail; the same seed fails the same loads.
  HouseAdProvider(engine::Engine& engine, HouseAdSettings settings, uint64_t seed);

  void load(AdFormat format, const std::string& adUnitId, LoadCallback done) override;
  std::string adUnitId(AdFormat format) const override { return settings_.adUnit(format); }
  /// Takes any banner down and loads a new one, placed at the top when it arrives.
  void showBanner() override;
  void hideBanner() override;
  bool showing() const override;
  void update() override;

  /// Puts an advert of `format` on screen; false when offline or a full-screen one is already up.
  bool present(AdFormat format, AdShowCallbacks callbacks);
  const HouseAdSettings& settings() const { return settings_; }
  bool online() const;
  /// The full-screen advert on screen, if any.
  HouseAdScreen* screen() const { return showing() ? screen_.get() : nullptr; }

 private:
  struct PendingLoad {
    AdFormat format;
    std::string adUnitId;
    LoadCallback done;
    double due;
  };
  void finishLoad(PendingLoad& load);
  std::string loadError(const PendingLoad& load);
  HouseAdPlan planFor(AdFormat format);
  void placeBanner();
  bool headless() const;
  double now() const;

  engine::Engine& engine_;
  HouseAdSettings settings_;
  engine::Random random_;
  std::vector<PendingLoad> pending_;
  engine::Ref<HouseAdScreen> screen_;
  engine::Ref<engine::GameObject> banner_;
  uint64_t bannerRequest_ = 0;
  size_t nextCreative_ = 0;
};

/// Makes the kept "AdsManager" object with its manager over a house provider with these settings,
/// and starts loading an interstitial and a rewarded advert so the first requests find them ready.
AdsManager& createHouseAdsManager(engine::Engine& engine, const HouseAdSettings& settings);

}  // namespace game
