/*
 * Plays the part of an advertising network inside the process. A load is queued with a due time,
 * and the per-frame update hands the finished ones to their callbacks as an advert object or an
 * error. Showing that object leads back to the provider, which opens a full-screen advert or
 * places the banner. A banner request also carries a number, so a late arrival can be told from
 * the current one. The functions at the end build the provider and connect it to the ads manager.
 */
#include "game/services/house_ads_provider.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game {
namespace {

/// One loaded house advert; it shows once.
class HouseAd final : public LoadedAd {
 public:
  // The weak pointer lets an advert outlive its provider; showing it then fails instead of keeping
  // the provider alive.
  HouseAd(std::weak_ptr<HouseAdProvider> provider, AdFormat format) : provider_(std::move(provider)), format_(format) {}

  AdFormat format() const override { return format_; }

  bool show(AdShowCallbacks callbacks) override {
    auto provider = provider_.lock();
    // The callbacks go to the provider by value, so `failedToPresent` is still here to call after
    // a refusal. A refused advert is not used up: one turned down while offline can be shown
    // later.
    if (used_ || !provider || !provider->present(format_, callbacks)) {
      if (callbacks.failedToPresent) callbacks.failedToPresent();
      return false;
    }
    used_ = true;
    return true;
  }

 private:
  std::weak_ptr<HouseAdProvider> provider_;
  AdFormat format_;
  bool used_ = false;
};

}  // namespace

HouseAdProvider::HouseAdProvider(engine::Engine& engine, HouseAdSettings settings, uint64_t seed)
    : engine_(engine), settings_(std::move(settings)), random_(seed) {
  ENGINE_ASSERT(!settings_.creatives.empty(), "house adverts need at least one creative");
}

double HouseAdProvider::now() const { return engine_.clock().unscaledTime; }

bool HouseAdProvider::online() const {
  auto* platform = engine_.system<engine::Platform>();
  return !platform || platform->internetReachable();
}

// With no platform system the run counts as headless, so adverts close themselves, while `online`
// counts it as connected.
bool HouseAdProvider::headless() const {
  auto* platform = engine_.system<engine::Platform>();
  return !platform || platform->headless();
}

void HouseAdProvider::load(AdFormat format, const std::string& adUnitId, LoadCallback done) {
  pending_.push_back({format, adUnitId, std::move(done), now() + settings_.loadSeconds});
}

void HouseAdProvider::update() {
  // A callback may ask for the next load at once, so the finished ones leave the list first.
  const double t = now();
  // Loads still waiting move to the front and due ones to the back, both in request order. With a
  // load time of 1.5, a request made at 10.0 is finished by the first update at 11.5 or later.
  auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), [t](const PendingLoad& l) { return l.due > t; });
  std::vector<PendingLoad> due(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
  pending_.erase(firstDue, pending_.end());
  for (PendingLoad& load : due) finishLoad(load);
}

std::string HouseAdProvider::loadError(const PendingLoad& load) {
  if (!online()) return "offline";
  if (load.adUnitId != settings_.adUnit(load.format)) return "no ad unit \"" + load.adUnitId + "\"";
  // The random source is drawn only after the offline and ad unit checks, and not at all at a rate
  // of 1 or more. Reordering these would change which loads fail for a given seed.
  const bool noFill = settings_.failureRate >= 1.0f || random_.value() < settings_.failureRate;
  return noFill ? "no fill" : "";
}

void HouseAdProvider::finishLoad(PendingLoad& load) {
  // Worked out even when there is no callback, so the draw is still made and later results stay
  // the same.
  std::string error = loadError(load);
  if (!load.done) return;
  if (!error.empty()) return load.done(nullptr, std::move(error));
  load.done(std::make_shared<HouseAd>(weak_from_this(), load.format), "");
}

bool HouseAdProvider::showing() const { return screen_ && !screen_->closed(); }

bool HouseAdProvider::present(AdFormat format, AdShowCallbacks callbacks) {
  if (!online()) return false;
  if (format == AdFormat::Banner) {
    placeBanner();
    return true;
  }
  if (showing()) return false;
  screen_ = HouseAdScreen::open(planFor(format), std::move(callbacks));
  return true;
}

HouseAdPlan HouseAdProvider::planFor(AdFormat format) {
  HouseAdPlan plan;
  plan.format = format;
  plan.seconds = settings_.seconds(format);
  // Banners and full-screen adverts share this counter: with three creatives the picks run 0, 1,
  // 2, 0. The remainder needs a non-empty list, which the constructor asserts.
  plan.creative = settings_.creatives[nextCreative_++ % settings_.creatives.size()];
  if (headless()) {
    const bool skip = plan.rewarded() && settings_.headlessRewarded == HeadlessRewarded::Skip;
    // For a 10 second rewarded advert, skipping closes it at 5, before the reward is due. Watching
    // with an extra 2 seconds closes it at 12, after the reward.
    plan.closeItselfAfter = skip ? plan.seconds * 0.5f : plan.seconds + settings_.headlessCloseAfterSeconds;
  }
  return plan;
}

void HouseAdProvider::hideBanner() {
  ++bannerRequest_;  // a banner still loading is dropped when it arrives
  if (banner_) engine::GameObject::destroy(*banner_);
  banner_.reset();
}

void HouseAdProvider::showBanner() {
  hideBanner();
  const uint64_t request = ++bannerRequest_;
  // The callback waits in this provider's own list, so a shared pointer in it would make the
  // provider keep itself alive.
  std::weak_ptr<HouseAdProvider> self = weak_from_this();
  load(AdFormat::Banner, adUnitId(AdFormat::Banner), [self, request](std::shared_ptr<LoadedAd> ad, std::string error) {
    auto provider = self.lock();
    if (!provider || request != provider->bannerRequest_) return;  // taken down, or a newer one asked for
    if (ad) ad->show({});
    else engine::logInfo("ADS: the banner did not load: {}", error);
  });
}

void HouseAdProvider::placeBanner() {
  if (banner_) engine::GameObject::destroy(*banner_);
  banner_ = openHouseBanner(settings_.creatives[nextCreative_++ % settings_.creatives.size()]);
}

AdsManager& createHouseAdsManager(engine::Engine& engine, const HouseAdSettings& settings) {
  const auto seed = static_cast<uint64_t>(engine.random().range(0, std::numeric_limits<int>::max()));
  auto provider = std::make_shared<HouseAdProvider>(engine, settings, seed);
  engine::GameObject& object = engine.createObject("AdsManager");
  engine.keepAcrossLoads(object);
  AdsManager& manager = object.addComponent<AdsManager>();
  manager.interstitialMinIntervalSeconds = settings.interstitialMinIntervalSeconds;
  manager.rewardPaths = settings.rewardPaths;
  manager.setProvider(std::move(provider));
  manager.preload();
  return manager;
}

AdsManager& createAdsManager(engine::Engine& engine, const std::string& dataDir, const std::string& userDir) {
  // Only the settings are passed on; the problems found were already logged while the files were
  // read.
  return createHouseAdsManager(engine, loadHouseAdSettings(dataDir, userDir).settings);
}

}  // namespace game
