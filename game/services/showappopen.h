// showappopen: asks for the app-open advert each time its object is shown (the first showing
// included), but only while the device is online: offline there is nothing to load, so it asks
// nothing. askForAppOpenWhenOnline() is the same rule for the other app-open placements.
// Depends on engine core, engine/platform (internet reachability) and the ads manager.
#pragma once

#include "engine/core/engine.h"

namespace game {

/// Calls AdsManager::Instance->ShowAppOpen() when the device is online and the ad service exists.
void askForAppOpenWhenOnline();

class showappopen : public engine::Component {
 public:
  void onEnable() override;
};

}  // namespace game
