// What the house adverts look like on screen. A full-screen advert is its own top-most canvas
// "HouseAd" (kept across scene loads, so a load started under it does not end it) with the advert's
// text, a countdown "HouseAdCountdown", a progress strip and a close button "HouseAdClose". It runs
// on real time, whatever the game's time scale. Interstitial and app-open adverts show the close
// button only when the countdown ends; rewarded ones show it from the start ("SKIP") and pay when
// the countdown ends, so closing early pays nothing. The banner is a strip "HouseAdBanner" across the
// top of the safe area on a canvas of its own; while it is up it holds its strip in the UI (a
// reserved strip), so the screens' safe area begins below it. Depends on engine/ui and
// game/services/ad_provider.h.
#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/services/ad_provider.h"
#include "game/services/house_ads_settings.h"

namespace game {

/// Object names the scripted driver and tests look for.
inline constexpr const char* kHouseAdName = "HouseAd";
inline constexpr const char* kHouseAdCloseName = "HouseAdClose";
inline constexpr const char* kHouseAdCountdownName = "HouseAdCountdown";
inline constexpr const char* kHouseAdBannerName = "HouseAdBanner";

/// Above every game canvas; the banner sits below full-screen adverts.
inline constexpr int kHouseAdSortOrder = 1000;
inline constexpr int kHouseBannerSortOrder = 900;

struct HouseAdPlan {
  AdFormat format = AdFormat::Interstitial;
  float seconds = 5.0f;
  /// Headless runs: real seconds after the start at which the advert closes on its own.
  std::optional<float> closeItselfAfter;
  HouseAdCreative creative;

  /// Rewarded formats pay at the end of the countdown and can be closed before it.
  bool rewarded() const { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }
};

class HouseAdScreen : public engine::Component {
 public:
  /// Builds the advert's canvas and starts its countdown now; calls `presented`.
  static HouseAdScreen& open(HouseAdPlan plan, AdShowCallbacks callbacks);

  /// Takes the advert off the screen and calls `dismissed`; a rewarded advert closed before the
  /// end of its countdown has paid nothing.
  void close();
  bool closed() const { return closed_; }
  /// True once the countdown has ended (and a rewarded advert has paid).
  bool finished() const { return finished_; }

  void update() override;

 private:
  void build();
  void finish();
  double now() const;

  HouseAdPlan plan_;
  AdShowCallbacks callbacks_;
  double startedAt_ = 0.0;
  bool finished_ = false;
  bool closed_ = false;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Button> close_;
  engine::Ref<engine::Text> closeLabel_;
  engine::Ref<engine::UiImage> progress_;
};

/// Puts the banner strip across the top of the screen, below any cut-out, and keeps the screens'
/// safe area clear of it until it goes; returns its canvas object (kept across loads).
engine::GameObject& openHouseBanner(const HouseAdCreative& creative);

}  // namespace game
