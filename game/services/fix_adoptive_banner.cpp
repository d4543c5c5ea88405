// The banner placement component. Depends on the ads manager.
#include "game/services/fix_adoptive_banner.h"

#include "game/services/ads_manager.h"

namespace game {

void FixAdoptiveBanner::start() {
  if (!AdsManager::Instance) return;
  AdsManager::Instance->TopAdeptiveBanner();
  owner_ = this;
}

void FixAdoptiveBanner::onDestroy() {
  if (owner_.get() != this) return;  // it never asked, or a newer screen's banner is up
  owner_.reset();
  if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}

}  // namespace game
