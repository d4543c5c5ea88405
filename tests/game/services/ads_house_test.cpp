// The ads manager over the house adverts, headless: countdowns on real time, the close button, the
// interstitial gap, offline and failed loads, app-open and banner requests (the banner's strip kept
// free for the screens, its removal), and rewarded adverts
// paying once through either reward path — or not at all when skipped.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/services/house_ads_provider.h"

namespace {

using namespace engine;
using namespace game;

// Drives the house adverts without a display, on an engine stepped by hand. A test edits the
// fixture's settings, calls make() to build the manager and its provider from them, then sends
// requests through the manager and runs frames so that loads, countdowns and closings can happen.
// Results are read from outside: UI objects found by name, the safe area, a counter fed by reward
// events and the saved coin total. Two tests go below the manager, one to its provider and one to
// providers built on their own with chosen seeds.
constexpr float kDt = 0.02f;

// Short times keep the tests quick while leaving the phases apart: a load takes 0.5 s, an
// interstitial counts down 3 s and then closes 1 s later, so it is up for about 4 s.
HouseAdSettings quickSettings() {
  HouseAdSettings s;
  s.advertSeconds = {3.0f, 2.0f, 0.0f, 4.0f, 4.0f};
  s.loadSeconds = 0.5f;
  s.interstitialMinIntervalSeconds = 30.0f;
  s.headlessCloseAfterSeconds = 1.0f;
  return s;
}

class HouseAdsTest : public ::testing::Test {
 protected:
  // Settings must be edited before this call. The helpers provider() and countdown() depend on it,
  // as ads is null until then.
  AdsManager& make() {
    ads = &createHouseAdsManager(engine, settings);
    return *ads;
  }
  // Adding 0.5 before the cast rounds to the nearest frame; a quotient such as 54.9999 for 1.1 s
  // would otherwise be cut to 54 frames instead of 55.
  void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // The cast is unchecked and holds because make() takes its manager from createHouseAdsManager.
  HouseAdProvider& provider() { return *static_cast<HouseAdProvider*>(ads->provider()); }
  bool onScreen(const char* name) { return ui.find(name) != nullptr; }
  // Dereferences what it finds, so call it only while an advert with a countdown is up. The label
  // outlives the countdown and then holds an empty text.
  std::string countdown() { return ui.find(kHouseAdCountdownName)->getComponent<Text>()->text(); }
  /// A reward button (subscribed a second after it is enabled) counting its reward events.
  void rewardButton(int& paid) {
    auto& events = GameObject::create("RewardButton").addComponent<RewaredAdsEvents>();
    // The handler keeps a reference to the caller's counter, which must therefore outlive the last
    // frame that can pay a reward.
    events.onRewardedAdsDisplayed.push_back([&paid] { ++paid; });
  }

  // Declared first because the members below are initialised by calling addSystem on it, and
  // members are built in declaration order.
  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = 7}};
  Platform& platform = engine.addSystem<Platform>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  HouseAdSettings settings = quickSettings();
  AdsManager* ads = nullptr;
};

// The advert's timeline: "3" one frame after showing, "1" after 2.02 s with 0.98 s left (so the
// number is not truncated), the close button after 3.02 s, and gone by 4.12 s.
TEST_F(HouseAdsTest, InterstitialCountsDownInRealTimeUnderAPausedGameAndALoadThenClosesItself) {
  engine.scenes().add("Menu", 1, [](SceneBuild&) {});
  make();
  // Game time stands still from here on, so the load, the countdown and the automatic close all
  // have to run on unscaled time.
  engine.setTimeScale(0.0f);
  runSeconds(1.0f);  // the interstitial loaded at creation
  ads->ShowInterstialAds();
  engine.scenes().load("Menu");  // callers often start a load under the advert
  engine.runFrame(kDt);
  ASSERT_TRUE(onScreen(kHouseAdName));
  EXPECT_EQ(countdown(), "3");
  EXPECT_FALSE(onScreen(kHouseAdCloseName)) << "no way out before the countdown ends";
  runSeconds(2.0f);
  EXPECT_EQ(countdown(), "1");
  EXPECT_FALSE(onScreen(kHouseAdCloseName));
  runSeconds(1.0f);
  EXPECT_TRUE(onScreen(kHouseAdCloseName));
  EXPECT_EQ(countdown(), "");
  runSeconds(1.1f);
  EXPECT_FALSE(onScreen(kHouseAdName)) << "a headless run closes a finished advert on its own";
  EXPECT_FALSE(provider().showing());
  EXPECT_EQ(engine.clock().time, 0.0) << "the game itself stayed paused";
}

// The gap runs from the moment an advert is shown. The last request comes 30.5 s after the first
// showing; counted from the closing at about 4 s, only 26.5 s would have passed and it would be
// refused.
TEST_F(HouseAdsTest, MinimumIntervalBlocksASecondInterstitialUntilItHasPassed) {
  make();
  runSeconds(1.0f);
  ads->ShowInterstialAds();
  EXPECT_TRUE(onScreen(kHouseAdName));
  runSeconds(10.0f);  // closed after 4 s; the next one is loaded by now
  ads->ShowInterstialAds();
  EXPECT_FALSE(onScreen(kHouseAdName)) << "10 s after the last one";
  // 10 + 20.5 s passes the 30 s limit only if the refused request did not start the gap anew.
  runSeconds(20.5f);
  ads->ShowInterstialAds();
  EXPECT_TRUE(onScreen(kHouseAdName)) << "30 s after the last one";
}

TEST_F(HouseAdsTest, TappingCloseThroughTheUiEndsAdvertsAndASkippedRewardedOnePaysNothing) {
  settings.headlessCloseAfterSeconds = 600.0f;  // nothing closes on its own here
  make();
  int paid = 0;
  rewardButton(paid);
  runSeconds(1.1f);
  ads->ShowRewardedAds();
  // Well before the advert's end, where an interstitial would still hide its close button.
  runSeconds(1.0f);
  ASSERT_TRUE(onScreen(kHouseAdCloseName)) << "a rewarded advert can be skipped";
  ASSERT_TRUE(ui.tap(kHouseAdCloseName));
  runSeconds(0.1f);
  EXPECT_FALSE(onScreen(kHouseAdName));
  // Leaves time for a reward that arrives late to show up in the counter.
  runSeconds(10.0f);
  EXPECT_EQ(paid, 0) << "closed before the end";

  // The rewarded advert was shown about 11 s ago, inside the 30 s gap, so it must not count as an
  // interstitial.
  ads->ShowInterstialAds();
  // Just past the 3 s countdown, as there is no button to tap before it ends.
  runSeconds(3.1f);
  ASSERT_TRUE(ui.tap(kHouseAdCloseName));
  runSeconds(0.1f);
  EXPECT_FALSE(onScreen(kHouseAdName));
}

// One way a rewarded advert can go and what each receiver should get: subscriberPays counts calls
// of the button's handler, managerPays counts payouts of 500 coins.
struct RewardCase {
  const char* name;
  RewardPath path;
  HeadlessRewarded mode;
  int subscriberPays;
  int managerPays;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RewardCase; without it a failure would print the raw bytes of the case.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedAdvertTest : public HouseAdsTest, public ::testing::WithParamInterface<RewardCase> {};

// Both receivers exist in each case, so a reward sent down the wrong path, or down both, fails the
// test as surely as a missing one.
TEST_P(RewardedAdvertTest, PaysOnceThroughItsPathOnlyWhenWatchedToTheEnd) {
  const RewardCase& c = GetParam();
  // A list of one entry leaves no turns to take, so the case alone decides the path.
  settings.rewardPaths = {c.path};
  settings.headlessRewarded = c.mode;
  make();
  int subscriberPays = 0;
  rewardButton(subscriberPays);
  GameObject::create("Rewards").addComponent<RewardManager>()._ID = 0;  // +500 coins
  runSeconds(1.1f);
  ads->ShowRewardedAds();
  EXPECT_TRUE(onScreen(kHouseAdName));
  runSeconds(6.0f);
  EXPECT_FALSE(onScreen(kHouseAdName));
  // The advert is already gone; these seconds would expose a second or delayed payment.
  runSeconds(5.0f);
  EXPECT_EQ(subscriberPays, c.subscriberPays);
  // Compares the whole saved total, not a difference, so it relies on the total starting at 0.
  EXPECT_EQ(keys::TotalCash.get(), 500 * c.managerPays);
}

// The case names become part of the test names, where GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedAdvertTest,
    ::testing::Values(RewardCase{"WatchedSubscribers", RewardPath::Subscribers, HeadlessRewarded::Watch, 1, 0},
                      RewardCase{"WatchedRewardManager", RewardPath::Manager, HeadlessRewarded::Watch, 0, 1},
                      RewardCase{"SkippedSubscribers", RewardPath::Subscribers, HeadlessRewarded::Skip, 0, 0},
                      RewardCase{"SkippedRewardManager", RewardPath::Manager, HeadlessRewarded::Skip, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two adverts watched to the end should pay one subscriber event and then 500 coins. If the turn
// did not move on, the result would be two events and no coins.
TEST_F(HouseAdsTest, RewardPathsAreTakenInTurnAndAnAdvertAskedForBeforeItLoadedShowsWhenReady) {
  settings.rewardPaths = {RewardPath::Subscribers, RewardPath::Manager};
  make();
  int subscriberPays = 0;
  rewardButton(subscriberPays);
  GameObject::create("Rewards").addComponent<RewardManager>()._ID = 0;
  // The request is remembered and served when the 0.5 s load ends. The advert then runs for
  // seconds, so the reward button has subscribed before the reward falls due.
  ads->ShowRewardedAds();  // still loading
  EXPECT_FALSE(onScreen(kHouseAdName));
  runSeconds(1.1f);
  EXPECT_TRUE(onScreen(kHouseAdName));
  runSeconds(6.0f);
  ads->ShowRewardedAds();
  runSeconds(6.0f);
  EXPECT_EQ(subscriberPays, 1);
  EXPECT_EQ(keys::TotalCash.get(), 500);
}

struct BlockedCase {
  const char* name;
  bool offline;
  float failureRate;
};
void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class NoAdvertTest : public HouseAdsTest, public ::testing::WithParamInterface<BlockedCase> {};

// The two cases fail at different points: offline, adverts have already loaded and must be held
// back; with a failure rate of 1 there is nothing to show in the first place.
TEST_P(NoAdvertTest, EveryRequestShowsAndPaysNothing) {
  settings.failureRate = GetParam().failureRate;
  make();
  int paid = 0;
  rewardButton(paid);
  runSeconds(1.1f);  // online, whatever loads has loaded
  if (GetParam().offline) platform.setInternetReachable(false);
  // The second round repeats the requests in the state that the first round's refusals and failed
  // loads leave behind.
  for (int round = 0; round < 2; ++round) {
    ads->ShowInterstialAds();
    ads->ShowRewardedAds();
    ads->LoadAd();
    ads->ShowAppOpen();
    ads->TopAdeptiveBanner();
    runSeconds(1.0f);
    // A second is twice the load time, so anything the requests above had managed to load could
    // appear here.
    ads->ShowAdIfAvailable();
    runSeconds(1.0f);
  }
  EXPECT_FALSE(onScreen(kHouseAdName));
  EXPECT_FALSE(onScreen(kHouseAdBannerName));
  EXPECT_EQ(paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Blocked, NoAdvertTest,
                         ::testing::Values(BlockedCase{"Offline", true, 0.0f}, BlockedCase{"EveryLoadFails", false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdsTest, BackOnlineAdvertsReturnWithoutOneAskedForWhileOfflinePoppingUp) {
  make();
  runSeconds(1.0f);
  platform.setInternetReachable(false);
  ads->ShowInterstialAds();  // drops the loaded one; its successor fails
  ads->ShowAppOpen();
  runSeconds(1.0f);
  // No value is given instead of true, and adverts are still expected back, so an unset
  // reachability has to count as online.
  platform.setInternetReachable(std::nullopt);
  runSeconds(2.0f);
  EXPECT_FALSE(onScreen(kHouseAdName)) << "an app-open asked for while offline is not shown later";
  ads->ShowInterstialAds();
  EXPECT_FALSE(onScreen(kHouseAdName)) << "nothing was ready";
  runSeconds(1.0f);
  // About 4 s after the request made offline: having shown nothing, that one must not have started
  // the 30 s gap.
  ads->ShowInterstialAds();
  EXPECT_TRUE(onScreen(kHouseAdName));
}

// Contrasts the two requests: ShowAdIfAvailable shows what is ready or else just loads for next
// time, while ShowAppOpen may also show the advert when its own load ends, provided no other is up
// by then.
TEST_F(HouseAdsTest, AppOpenShowsOnlyWhenLoadedOrOnceItsOwnLoadEnds) {
  make();
  ads->ShowAdIfAvailable();
  runSeconds(2.0f);
  EXPECT_FALSE(onScreen(kHouseAdName)) << "nothing was loaded, so nothing shows, not even later";
  ads->ShowAdIfAvailable();
  EXPECT_TRUE(onScreen(kHouseAdName)) << "the first request loaded one quietly";
  runSeconds(3.5f);
  ASSERT_FALSE(onScreen(kHouseAdName));

  ads->ShowAppOpen();  // the successor loaded while the first one ran
  EXPECT_TRUE(onScreen(kHouseAdName));
  // This load needs 0.5 s and the advert on screen stays for about 3 s, so it ends underneath and
  // its advert is kept.
  ads->ShowAppOpen();  // one at a time; this one waits for its own load
  runSeconds(3.5f);
  EXPECT_FALSE(onScreen(kHouseAdName)) << "its load ended while the other was up, so it waits to be asked";
  ads->ShowAdIfAvailable();
  EXPECT_TRUE(onScreen(kHouseAdName));
}

TEST_F(HouseAdsTest, BannerLoadsIntoAStripAcrossTheTopAndANewRequestReplacesIt) {
  engine.scenes().add("Menu", 1, [](SceneBuild&) {});
  make();
  ads->TopAdeptiveBanner();
  EXPECT_FALSE(onScreen(kHouseAdBannerName)) << "it has to load first";
  EXPECT_EQ(ui.safeRect().max.y, 1080.0f) << "nothing is held before it shows";
  runSeconds(0.6f);
  GameObject* banner = ui.find(kHouseAdBannerName);
  ASSERT_TRUE(banner);
  // A copy, because the last check needs the strip after its banner has been replaced. Heights
  // grow upwards, so max.y is the top edge.
  const Rect strip = banner->getComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(strip.max.y, 1080.0f);
  EXPECT_FLOAT_EQ(strip.width(), 1920.0f);
  EXPECT_FLOAT_EQ(ui.safeRect().max.y, strip.min.y) << "the screens' safe area begins below the strip";

  ads->TopAdeptiveBanner();
  engine.scenes().load("Menu");
  runSeconds(0.6f);
  int banners = 0;
  // Walks all objects because find() gives back a single one and could not reveal a second banner
  // stacked on the first.
  for (GameObject* o : engine.objects()) banners += o->name() == kHouseAdBannerName && o->activeInHierarchy();
  EXPECT_EQ(banners, 1) << "replaced, not stacked, and kept across the load";
  EXPECT_FLOAT_EQ(ui.safeRect().max.y, strip.min.y) << "the old banner going does not give back the new one's strip";
}

// On a 1280x720 screen with a 30 pixel cut-out the strip's top is at 690, its height is 110 * 720
// / 1080 = 73.3, and the safe area ends at about 616.7. The 1680x720 case keeps that height, which
// shows that width plays no part.
TEST_F(HouseAdsTest, BannerSitsBelowATopCutOutAndFollowsTheScreenHeight) {
  make();
  ads->TopAdeptiveBanner();
  runSeconds(0.6f);
  // No frame runs inside the loop, so the strip and the safe area must follow a new size at once.
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(1680, 720), Vec2(2520, 1080)}) {
    ui.setScreenSize(screen);
    ui.setSafeAreaInsets(*parseSafeAreaInsets("60,30,60,0"));
    const Rect strip = ui.find(kHouseAdBannerName)->getComponent<RectTransform>()->screenRect();
    const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    constexpr float kPixel = 0.01f;  // rounding of the layout
    EXPECT_NEAR(strip.max.y, screen.y - 30.0f, kPixel) << where;
    EXPECT_NEAR(strip.height(), 110.0f * screen.y / 1080.0f, kPixel) << where << ": 110 reference pixels";
    EXPECT_NEAR(strip.min.x, 60.0f, kPixel) << where << ": across the safe width";
    EXPECT_NEAR(strip.max.x, screen.x - 60.0f, kPixel) << where;
    EXPECT_NEAR(ui.safeRect().max.y, strip.min.y, kPixel) << where << ": the cut-out and the strip add up";
  }
}

TEST_F(HouseAdsTest, HideBannerTakesItDownAndDropsOneStillLoading) {
  make();
  const struct {
    const char* what;
    // Measured against the 0.5 s load: 0.6 hides a banner that is up, 0.2 one that is still on its
    // way.
    float loadedFor;  // seconds between the request and the hide
  } cases[] = {{"shown", 0.6f}, {"still loading", 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ads->TopAdeptiveBanner();
    runSeconds(c.loadedFor);
    ads->HideBanner();
    // Long enough for the interrupted load to have ended, so a banner that was not dropped would
    // have appeared.
    runSeconds(1.0f);
    EXPECT_FALSE(onScreen(kHouseAdBannerName));
    EXPECT_EQ(ui.safeRect().max.y, 1080.0f) << "its strip is given back";
  }
  ads->TopAdeptiveBanner();
  runSeconds(0.6f);
  EXPECT_TRUE(onScreen(kHouseAdBannerName)) << "a later request shows one again";
}

TEST_F(HouseAdsTest, RewardedInterstitialStraightFromTheProviderPaysWhenWatchedAndShowsOnce) {
  make();
  std::shared_ptr<LoadedAd> loaded;
  // The callback fills a local by reference during the frames run below, so the local must still
  // exist then.
  provider().load(AdFormat::RewardedInterstitial, provider().adUnitId(AdFormat::RewardedInterstitial),
                  [&](std::shared_ptr<LoadedAd> ad, const std::string&) { loaded = std::move(ad); });
  std::string wrongUnitError;
  provider().load(AdFormat::RewardedInterstitial, "someone-elses-unit",
                  [&](std::shared_ptr<LoadedAd>, const std::string& error) { wrongUnitError = error; });
  runSeconds(0.6f);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(wrongUnitError.empty()) << "an ad unit the settings do not name never fills";

  int earned = 0, dismissed = 0, failed = 0;
  AdShowCallbacks callbacks;
  callbacks.userEarnedReward = [&] { ++earned; };
  callbacks.dismissed = [&] { ++dismissed; };
  callbacks.failedToPresent = [&] { ++failed; };
  EXPECT_TRUE(loaded->show(callbacks));
  runSeconds(6.0f);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(dismissed, 1);
  // The refusal is reported twice, by the return value and through failedToPresent.
  EXPECT_FALSE(loaded->show(callbacks)) << "a loaded advert shows once";
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(onScreen(kHouseAdName));
}

TEST(HouseAdProviderTest, TheSameSeedFailsTheSameLoads) {
  Engine engine;
  HouseAdSettings settings = quickSettings();
  settings.failureRate = 0.5f;
  // Gives the results of 40 loads as a string of 1 for filled and 0 for failed. Each call builds a
  // new provider, so its random sequence starts again from the seed.
  auto outcomes = [&](uint64_t seed) {
    auto provider = std::make_shared<HouseAdProvider>(engine, settings, seed);
    std::string filled;
    for (int i = 0; i < 40; ++i)
      provider->load(AdFormat::Interstitial, settings.adUnit(AdFormat::Interstitial),
                     [&](std::shared_ptr<LoadedAd> ad, const std::string&) { filled += ad ? '1' : '0'; });
    // 30 frames make 0.6 s, past the 0.5 s load time. No manager drives this provider, so the
    // update below is what delivers the answers.
    engine.runFrames(30, kDt);
    provider->update();
    return filled;
  };
  const std::string first = outcomes(11);
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(outcomes(11), first);
  // Both outcomes must occur, or two equal strings would prove nothing; at a rate of 0.5, 40 equal
  // results are practically impossible.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

}  // namespace
