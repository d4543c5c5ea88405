// The two components that exist only to place adverts: showappopen asks for the app-open advert at
// every showing of its object while online and asks nothing offline; FixAdoptiveBanner asks for the
// top banner once, before its first frame, and takes it down when it goes, unless a newer one asked.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game/services/ads_manager.h"
#include "game/services/fix_adoptive_banner.h"
#include "game/services/showappopen.h"

namespace {

using namespace engine;
using namespace game;

class CountingAds : public AdsManager {
 public:
  int appOpens = 0, banners = 0, hides = 0;
  void ShowAppOpen() override { ++appOpens; }
  void TopAdeptiveBanner() override { ++banners; }
  void HideBanner() override { ++hides; }
};

class AdPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { ads = &engine.createObject("Ads").addComponent<CountingAds>(); }

  Engine engine;
  Platform& platform = engine.addSystem<Platform>();
  CountingAds* ads = nullptr;
};

TEST_F(AdPlacementTest, ShowAppOpenAsksAtEveryShowingWhileOnlineAndNeverOffline) {
  const struct {
    const char* what;
    bool online;
    int asksAfterThreeShowings;
  } cases[] = {{"online", true, 3}, {"offline", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ads->appOpens = 0;
    platform.setInternetReachable(c.online);
    GameObject& holder = engine.createObject("AppOpen");
    holder.addComponent<showappopen>();  // created active: the first showing
    engine.runFrame(0.02f);
    for (int again = 0; again < 2; ++again) {
      holder.setActive(false);
      holder.setActive(true);
    }
    engine.runFrames(3, 0.02f);
    EXPECT_EQ(ads->appOpens, c.asksAfterThreeShowings);
    GameObject::destroy(holder);
    engine.runFrame(0.02f);
  }
}

TEST_F(AdPlacementTest, FixAdoptiveBannerAsksForTheTopBannerOnceBeforeItsFirstFrame) {
  GameObject& holder = engine.createObject("Banner");
  holder.addComponent<FixAdoptiveBanner>();
  EXPECT_EQ(ads->banners, 0) << "not on creation";
  engine.runFrame(0.02f);
  EXPECT_EQ(ads->banners, 1);
  holder.setActive(false);
  holder.setActive(true);
  engine.runFrames(3, 0.02f);
  EXPECT_EQ(ads->banners, 1) << "a later showing asks nothing";
  EXPECT_EQ(ads->hides, 0);
  GameObject::destroy(holder);
  engine.runFrame(0.02f);
  EXPECT_EQ(ads->hides, 1) << "its screen went, so does the banner";
}

TEST_F(AdPlacementTest, FixAdoptiveBannerLeavesTheBannerOfANewerScreenUp) {
  GameObject& older = engine.createObject("OlderScreen");
  older.addComponent<FixAdoptiveBanner>();
  engine.runFrame(0.02f);
  GameObject& newer = engine.createObject("NewerScreen");
  newer.addComponent<FixAdoptiveBanner>();
  engine.runFrame(0.02f);
  ASSERT_EQ(ads->banners, 2);
  GameObject::destroy(older);
  engine.runFrame(0.02f);
  EXPECT_EQ(ads->hides, 0) << "the banner up is the newer screen's";
  GameObject::destroy(newer);
  engine.runFrame(0.02f);
  EXPECT_EQ(ads->hides, 1);
}

}  // namespace
