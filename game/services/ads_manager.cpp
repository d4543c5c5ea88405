#include "game/services/ads_manager.h"

#include <algorithm>

namespace game {

void EarnedRewardAction::add(const engine::Component& owner, std::function<void()> handler) {
  subscribers_.push_back({engine::Ref<engine::Component>(const_cast<engine::Component*>(&owner)), std::move(handler)});
}

void EarnedRewardAction::remove(const engine::Component& owner) {
  std::erase_if(subscribers_, [&](const Subscriber& s) { return s.owner.get() == &owner; });
}

void EarnedRewardAction::invoke() {
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
  auto current = subscribers_;  // a handler may subscribe or leave while we call
  for (auto& s : current)
    if (s.owner && s.handler) s.handler();
}

size_t EarnedRewardAction::size() const {
  return static_cast<size_t>(std::count_if(subscribers_.begin(), subscribers_.end(), [](auto& s) { return bool(s.owner); }));
}

void AdsManager::awake() { Instance = this; }
void AdsManager::onDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void AdsManager::LoadAd() {}
void AdsManager::ShowAdIfAvailable() {}
void AdsManager::ShowAppOpen() {}
void AdsManager::ShowInterstialAds() {}
void AdsManager::TopAdeptiveBanner() {}
void AdsManager::ShowRewardedAds() {}

}  // namespace game
