// ADsShow: sits on a panel and asks the ad service for an interstitial each time the panel is shown
// (enabled); without an ad service it does nothing. The menu scene puts it on its loading overlay.
// Depends on engine core and the ad service.
#pragma once

#include "engine/core/engine.h"

namespace game {

class ADsShow : public engine::Component {
 public:
  void onEnable() override;
};

}  // namespace game
