// The banner placement component. Depends on the ads manager.
#include "game/services/fix_adoptive_banner.h"

#include "game/services/ads_manager.h"

namespace game {

void FixAdoptiveBanner::start() {
  if (AdsManager::Instance) AdsManager::Instance->TopAdeptiveBanner();
}

}  // namespace game
