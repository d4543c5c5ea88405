/*
 * Keeps one slot per full-screen format and moves adverts through it: request() starts a load,
 * loaded() stores the answer, and show() hands the advert over and requests the next. The
 * showWhenReady flag carries a wish to show from an empty slot to the end of its load. Callbacks
 * given to the provider hold a Ref to the manager and test it, so an answer arriving after the
 * manager is gone does nothing.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "game/gameplay/reward_manager.h"

namespace game {

void EarnedRewardAction::add(const engine::Component& owner, std::function<void()> handler) {
  subscribers_.push_back({engine::Ref<engine::Component>(const_cast<engine::Component*>(&owner)), std::move(handler)});
}

void EarnedRewardAction::remove(const engine::Component& owner) {
  // Drops every handler this owner added, not just the latest.
  std::erase_if(subscribers_, [&](const Subscriber& s) { return s.owner.get() == &owner; });
}

void EarnedRewardAction::invoke() {
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
  auto current = subscribers_;  // a handler may subscribe or leave while we call
  // The owner is tested again because an earlier handler in this round may have destroyed it. A
  // handler merely removed during the round is still called, since the copy holds it.
  for (auto& s : current)
    if (s.owner && s.handler) s.handler();
}

size_t EarnedRewardAction::size() const {
  return static_cast<size_t>(std::count_if(subscribers_.begin(), subscribers_.end(), [](auto& s) { return bool(s.owner); }));
}

void AdsManager::awake() { Instance = this; }
void AdsManager::onDestroy() {
  // A newer manager may already have taken over Instance; it must stay.
  if (Instance.get() == this) Instance.reset();
}

void AdsManager::update() {
  if (provider_) provider_->update();
}

double AdsManager::now() const { return gameObject().engine().clock().unscaledTime; }

AdsManager::AdSlot& AdsManager::slot(AdFormat format) {
  if (format == AdFormat::AppOpen) return appOpen_;
  return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
}

void AdsManager::request(AdSlot& s) {
  // A full or loading slot makes this a no-op, so callers can ask as often as they like.
  if (!provider_ || s.ad || s.loading) return;
  s.loading = true;  // before the call: a provider may answer at once
  engine::Ref<AdsManager> self(this);
  const AdFormat format = s.format;
  provider_->load(format, provider_->adUnitId(format), [self, format](std::shared_ptr<LoadedAd> ad, std::string error) {
    if (self) self->loaded(format, std::move(ad), error);
  });
}

void AdsManager::loaded(AdFormat format, std::shared_ptr<LoadedAd> ad, const std::string& error) {
  AdSlot& s = slot(format);
  s.loading = false;
  if (!ad) {
    engine::logInfo("ADS: an advert did not load: {}", error);
    s.showWhenReady = false;
    return;
  }
  s.ad = std::move(ad);
  // The flag is cleared before the attempt, so a refusal ends the wait; the advert then stays in
  // the slot for a later request.
  if (std::exchange(s.showWhenReady, false)) show(s);
}

bool AdsManager::heldBack(AdFormat format) const {
  if (!pacer_) return false;
  const std::optional<std::string> why = pacer_->refusal(format, now());
  if (why) engine::logInfo("ADS: {} held back: {}", format == AdFormat::AppOpen ? "an app-open advert" : "an interstitial", *why);
  return why.has_value();
}

bool AdsManager::show(AdSlot& s) {
  // heldBack() comes last because it logs: a line appears only when an advert was otherwise ready
  // to show.
  if (!s.ad || !provider_ || provider_->showing() || heldBack(s.format)) return false;
  // The slot is emptied first, as an advert shows once and request() below ignores a full slot.
  const bool shown = std::exchange(s.ad, nullptr)->show(callbacksFor(s.format));
  // Counted only on success, so an advert that could not show does not use up a turn in
  // rewardPaths.
  if (shown && s.format == AdFormat::Rewarded) ++rewardedShown_;
  if (shown && pacer_) pacer_->shown(s.format, now());
  request(s);  // the next one loads while this one runs
  return shown;
}

void AdsManager::showOrWait(AdSlot& s) {
  if (s.ad) {
    show(s);
    return;
  }
  s.showWhenReady = true;
  request(s);
}

AdShowCallbacks AdsManager::callbacksFor(AdFormat format) {
  AdShowCallbacks callbacks;
  engine::Ref<AdsManager> self(this);
  auto closed = [self] {
    if (self && self->pacer_) self->pacer_->closed(self->now());
  };
  callbacks.dismissed = closed;
  callbacks.failedToPresent = [closed] {
    engine::logInfo("ADS: an advert failed to present");
    closed();
  };
  if (format != AdFormat::Rewarded) return callbacks;
  // The path is fixed before the count rises: with two paths, the third rewarded advert sees a
  // count of 2, and 2 % 2 = 0 picks the first path again.
  const RewardPath path = rewardPaths.empty() ? RewardPath::Subscribers : rewardPaths[rewardedShown_ % rewardPaths.size()];
  // Shared, so copies of the callback see the same flag.
  auto paid = std::make_shared<bool>(false);  // one advert pays once, whatever its network reports
  callbacks.userEarnedReward = [self, path, paid] {
    if (!self || std::exchange(*paid, true)) return;
    self->payReward(path);
  };
  return callbacks;
}

void AdsManager::payReward(RewardPath path) {
  if (path == RewardPath::Subscribers) return OnUserEarnedReward.invoke();
  if (RewardManager::Instance) RewardManager::Instance->OnEndRewardedAds();
  else engine::logWarning("ADS: a rewarded advert was watched but no reward manager is there to pay it");
}

bool AdsManager::interstitialAllowed() const {
  return !lastInterstitialAt_ || now() - *lastInterstitialAt_ >= interstitialMinIntervalSeconds;
}

void AdsManager::preload() {
  request(interstitial_);
  request(rewarded_);
}

void AdsManager::LoadAd() { request(appOpen_); }

void AdsManager::ShowAdIfAvailable() {
  // Unlike ShowAppOpen(), this leaves showWhenReady alone, so the advert it loads waits for
  // another call.
  if (appOpen_.ad) show(appOpen_);
  else request(appOpen_);  // nothing now; a later request may find one
}

void AdsManager::ShowAppOpen() { showOrWait(appOpen_); }

void AdsManager::ShowInterstialAds() {
  // This interval applies on top of the pacer's rules, and its time moves only when an
  // interstitial really showed.
  if (interstitialAllowed() && show(interstitial_)) lastInterstitialAt_ = now();
  request(interstitial_);  // none was ready, or the one shown needs a successor
}

void AdsManager::TopAdeptiveBanner() {
  if (provider_) provider_->showBanner();
}

void AdsManager::HideBanner() {
  if (provider_) provider_->hideBanner();
}

void AdsManager::ShowRewardedAds() { showOrWait(rewarded_); }

}  // namespace game
