// The app-open placement component. Depends on engine/platform and the ads manager.
#include "game/services/showappopen.h"

#include "engine/platform/platform.h"
#include "game/services/ads_manager.h"

namespace game {

void askForAppOpenWhenOnline() {
  // A run without a platform (a bare test engine) counts as online, as the platform's default does.
  const engine::Platform* platform = engine::Platform::instance();
  const bool online = !platform || platform->internetReachable();
  if (online && AdsManager::Instance) AdsManager::Instance->ShowAppOpen();
}

// The enable hook follows creation, so this covers "on creation" and every later showing.
void showappopen::onEnable() { askForAppOpenWhenOnline(); }

}  // namespace game
