// AdProvider: what a mobile advertising SDK offers the game — loading and showing interstitial,
// app-open, banner, rewarded and rewarded-interstitial adverts, with callbacks. The local provider
// (house adverts drawn by our own UI) implements it; tests plug in their own.
// Callbacks always arrive on the main thread, inside the frame loop. Depends only on the standard library.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

enum class AdFormat { Interstitial, AppOpen, Banner, Rewarded, RewardedInterstitial };

/// How a network reports a watched rewarded advert to the game: through the ads manager's
/// subscriber list (OnUserEarnedReward), or by calling RewardManager::Instance.
enum class RewardPath { Subscribers, Manager };

/// Callbacks of one shown advert. Unset ones are not called.
struct AdShowCallbacks {
  std::function<void()> presented;
  std::function<void()> dismissed;
  std::function<void()> failedToPresent;
  std::function<void()> paidEvent;
  std::function<void()> userEarnedReward;  // rewarded formats, watched to the end
};

/// A loaded advert, ready to show once.
class LoadedAd {
 public:
  virtual ~LoadedAd() = default;
  virtual AdFormat format() const = 0;
  /// Shows the advert; false (and failedToPresent) when it cannot be shown now.
  virtual bool show(AdShowCallbacks callbacks) = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  using LoadCallback = std::function<void(std::shared_ptr<LoadedAd> ad, std::string error)>;
  /// Loads an advert of `format` for an ad unit; calls back with the advert, or null and an error.
  virtual void load(AdFormat format, const std::string& adUnitId, LoadCallback done) = 0;
  /// The ad unit identifier configured for a format (a setting).
  virtual std::string adUnitId(AdFormat format) const = 0;
  /// Shows or replaces the top banner.
  virtual void showBanner() = 0;
  /// Takes the top banner down; one still loading never shows.
  virtual void hideBanner() = 0;
  /// Whether an advert is on screen now.
  virtual bool showing() const = 0;
  /// Advances loads in progress; the ads manager calls it once a frame.
  virtual void update() {}
};

}  // namespace game
