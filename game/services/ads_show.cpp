/*
 * Enabling the component requests an interstitial; the manager decides whether it shows.
 */
#include "game/services/ads_show.h"

#include "game/services/ads_manager.h"

namespace game {

void ADsShow::onEnable() {
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
}

}  // namespace game
