// ADsShow on a panel: one interstitial asked for each time the panel is shown, none while it stays
// hidden.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_show.h"

namespace {

using namespace engine;
using namespace game;

class CountingAds : public AdsManager {
 public:
  int interstitials = 0;
  void ShowInterstialAds() override { ++interstitials; }
};

TEST(ADsShow, APanelShownThreeTimesAsksThreeTimes) {
  Engine engine;
  CountingAds& ads = GameObject::create("Ads").addComponent<CountingAds>();
  GameObject& panel = GameObject::create("Panel");
  panel.setActive(false);
  panel.addComponent<ADsShow>();
  engine.runFrame(0.02f);
  EXPECT_EQ(ads.interstitials, 0) << "hidden from the start";
  for (int shown = 1; shown <= 3; ++shown) {
    panel.setActive(true);
    engine.runFrame(0.02f);
    EXPECT_EQ(ads.interstitials, shown);
    panel.setActive(false);
    engine.runFrame(0.02f);
  }
}

}  // namespace
