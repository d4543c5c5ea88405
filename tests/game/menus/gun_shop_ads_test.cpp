// The shop's rewarded adverts through the house ad network, headless and watched to the end, by
// either way the network pays: WATCH AD makes the gun on show owned and selected without touching
// the coins, "+500 COINS" pays 500 and updates every coin label, and one advert pays only the
// button that asked for it.
#include "game/services/analytics.h"
#include "game/services/house_ads_provider.h"
#include "gun_shop_fixture.h"

namespace gun_shop_test {
namespace {

HouseAdSettings quickAdverts(RewardPath path) {
  HouseAdSettings s;
  s.advertSeconds = {3.0f, 2.0f, 0.0f, 4.0f, 4.0f};
  s.loadSeconds = 0.5f;
  s.headlessCloseAfterSeconds = 0.5f;
  s.headlessRewarded = HeadlessRewarded::Watch;
  s.rewardPaths = {path};
  return s;
}

class GunShopAdsTest : public GunShopFixture, public ::testing::WithParamInterface<RewardPath> {
 protected:
  void SetUp() override {
    GunShopFixture::SetUp();
    installAnalytics(events);
    createHouseAdsManager(engine, quickAdverts(GetParam()));
  }
  void TearDown() override { installAnalytics(nullptr); }
  /// Taps a reward button and waits until its advert has been watched and closed.
  void watchAdvertFrom(const std::string& button) {
    tap(button);
    runSeconds(6.0f);
    ASSERT_FALSE(onScreen(kHouseAdName));
  }
  int eventCount(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events->events) n += e.channel == "client" && e.name == name;
    return n;
  }

  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
};

TEST_P(GunShopAdsTest, WatchAdUnlocksTheGunOnShowAndFreeCoinsPaysFiveHundred) {
  keys::TotalCash.set(40);
  open();
  runSeconds(1.1f);  // the buttons listen a second after they show; the first advert has loaded
  tap("GunBtn3");
  watchAdvertFrom("WatchAdBtn");
  EXPECT_EQ(keys::GunUnlocked.get(3), 1);
  EXPECT_EQ(keys::SelectedGun.get(), 3);
  EXPECT_TRUE(onScreen("SelectBtn"));
  EXPECT_FALSE(onScreen("BuyBtn"));
  EXPECT_EQ(keys::TotalCash.get(), 40) << "the gun costs no coins, and the coin button was not paid";
  EXPECT_EQ(eventCount("Gun_Unlock_Reward"), 1);

  tap("GunBtn5");
  watchAdvertFrom("FreeCoinsBtn");
  EXPECT_EQ(keys::TotalCash.get(), 540);
  EXPECT_EQ(shopCoins->text(), "540");
  EXPECT_EQ(mainMenuCoins->text(), "540");
  EXPECT_EQ(keys::GunUnlocked.get(5), 0) << "the gun button was not paid";
  EXPECT_EQ(eventCount("500_Coin_Reward"), 1);
  EXPECT_EQ(eventCount("Gun_Unlock_Reward"), 1);
}

INSTANTIATE_TEST_SUITE_P(RewardPaths, GunShopAdsTest, ::testing::Values(RewardPath::Subscribers, RewardPath::Manager),
                         [](const auto& info) {
                           return std::string(info.param == RewardPath::Subscribers ? "Subscribers" : "RewardManager");
                         });

}  // namespace
}  // namespace gun_shop_test
