// CountdownScript: the revive offer's short countdown, 6 down to 0 in real seconds (it runs while
// the game crawls at time scale 0.0001), then asks the revive panel's advert to show itself (which
// declines the offer when no advert plays; without an advert component the countdown declines it).
// Runs once per lifetime of its object, from its first activation. Depends on GameManager and
// RewardIntersitialAdController.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

class CountdownScript : public engine::Component {
 public:
  engine::Ref<engine::Text> countdownText;

  void start() override;

 private:
  engine::Task countdown();
  int count = 6;
};

}  // namespace game
