// The mission clock, the reward dispatcher, reward buttons and the flag-gated advert placements.
#include <limits>

#include "gameplay_fixture.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/rewared_ads_events.h"

namespace gameplay_test {
namespace {

// These tests write GameTime directly and then run a frame, because the text is refreshed by the
// frame and not by the assignment.
class TimerTest : public GameplayFixture {};

TEST_F(TimerTest, ClockTextBarAndASingleFailure) {
  build();  // the level's 90 s, one frame gone
  // 90 s less one frame is under 90, and the text drops the fraction: 89 s reads as 01:29.
  EXPECT_EQ(timer->TimerText->text(), "01:29");
  // The added kDt makes up for the frame that runs before the text is read, so exactly 60 s shows
  // as 01:00. 125.7 s drops to 125, which is 2 * 60 + 5.
  const std::pair<float, const char*> cases[] = {{59.9f, "00:59"}, {60.0f + kDt, "01:00"}, {125.7f + kDt, "02:05"}};
  for (auto [left, text] : cases) {
    timer->GameTime = left;
    engine.runFrame(kDt);
    EXPECT_EQ(timer->TimerText->text(), text) << left;
  }
  engine.setTimeScale(0.0f);
  std::string paused = timer->TimerText->text();
  runSeconds(2.0f);
  EXPECT_EQ(timer->TimerText->text(), paused) << "the clock stops while paused";
  engine.setTimeScale(1.0f);
  // About 325 s are now left on a 90 s level, so fill() itself is not limited to 1.
  timer->GameTime += 200.0f;
  engine.runFrame(kDt);
  EXPECT_GT(timer->fill(), 1.0f) << "past full; the bar shows it clamped";
}

TEST_F(TimerTest, TimeOutReportsFailureOnceAndTheClockStops) {
  tables.times = std::vector<float>(30, 0.5f);
  build();
  // So short a level opens the offer at once. Left open, its slowed time would keep the clock from
  // running out within the 0.6 s below.
  gm->CloseRevivePanel();
  runSeconds(0.6f);
  EXPECT_TRUE(timer->timeOver);
  EXPECT_FALSE(timer->onceFail);
  std::string last = timer->TimerText->text();
  timer->GameTime += 60.0f;  // a revive after the failure does not restart it
  runSeconds(1.0f);
  EXPECT_EQ(timer->TimerText->text(), last);
  EXPECT_EQ(ads->interstitials, 1);
}

class RewardTest : public GameplayFixture {};

TEST_F(RewardTest, EachRewardIdPaysItsRewardAndEvent) {
  build();
  for (int i = 0; i < 3; ++i) gm->CountDead(i == 0);
  // The win's own coins have to be in the store before cash is read, or they would count as coins
  // from the rewards.
  runSeconds(12.0f);
  const int cash = keys::TotalCash.get();
  auto& manager = GameObject::create("Rewards").addComponent<RewardManager>();
  int levelListRefreshes = 0;
  // The static hook holds a reference to a local counter, so it is cleared below before the test
  // ends; a later call would otherwise reach a dead variable.
  RewardManager::refreshLevelList = [&] { ++levelListRefreshes; };
  struct Case {
    int id;
    const char* event;
  };
  for (Case c : {Case{0, "500_Coin_Reward"}, Case{1, "Gun_Unlock_Reward"}, Case{2, "Levels_Unlock_Reward"},
                 Case{3, "Double_Coin_Reward"}, Case{4, nullptr}, Case{7, nullptr}}) {
    // Cleared for each id, so the size check proves that exactly one event, or none, came from
    // this payment. Id 4 sends no event but still pays its gun.
    events->events.clear();
    manager._ID = c.id;
    RewardManager::Instance->OnEndRewardedAds();
    EXPECT_EQ(events->events.size(), c.event ? 1u : 0u) << c.id;
    if (c.event) {
      EXPECT_TRUE(events->has("client", c.event)) << c.id;
    }
  }
  RewardManager::refreshLevelList = nullptr;
  EXPECT_EQ(keys::TotalCash.get(), cash + 500 + 500) << "500 coins, then the level's 500 once more";
  EXPECT_EQ(levelListRefreshes, 1);
  EXPECT_EQ(keys::LevelsUnlocked.get(0), 1);
  EXPECT_EQ(keys::GunUnlocked.get(2), 1) << "id 4 unlocks gun 2";
  // 500 more coins would pass the largest int by 400.
  keys::TotalCash.set(std::numeric_limits<int>::max() - 100);  // a damaged store at the range's end
  manager._ID = 0;
  manager.OnEndRewardedAds();
  EXPECT_EQ(keys::TotalCash.get(), std::numeric_limits<int>::max()) << "the coins stop at the top, never wrap";
}

TEST_F(RewardTest, TheLevelRewardOpensALevelOfTheModeTheListShowsWithoutWrapping) {
  build();
  auto& manager = GameObject::create("Rewards").addComponent<RewardManager>();
  manager._ID = 2;
  struct Case {
    int storedMode, modeShown, unlocked, after;
  };
  // Stored mode 9 counts as mode 3 and -2 as mode 0, so the count rises there: 4 to 5 and 0 to 1.
  // A count already at the largest int stays as it is.
  for (Case c : {Case{9, 3, 4, 5}, Case{-2, 0, 0, 1}, Case{1, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    keys::ModeSelected.set(c.storedMode);
    keys::LevelsUnlocked.set(c.modeShown, c.unlocked);
    manager.OnEndRewardedAds();
    EXPECT_EQ(keys::LevelsUnlocked.get(c.modeShown), c.after) << c.storedMode;
    // The last row stores a valid mode, whose key rightly exists, so the check applies only where
    // stored and shown modes differ.
    EXPECT_FALSE(engine::prefs().hasKey(keys::LevelsUnlocked.name(c.storedMode)) && c.storedMode != c.modeShown)
        << "no count under a mode that does not exist";
  }
}

TEST_F(RewardTest, ARewardButtonListensOnlyFromOneSecondAfterEnableUntilDisabled) {
  build();
  GameObject& button = GameObject::create("DoubleRewardBtn");
  auto& events = button.addComponent<RewaredAdsEvents>();
  int paid = 0;
  events.onRewardedAdsDisplayed.push_back([&] { ++paid; });
  runSeconds(0.5f);
  ads->OnUserEarnedReward.invoke();
  EXPECT_EQ(paid, 0) << "not yet subscribed";
  // 0.5 + 0.6 = 1.1 s since the button was created, just past the one-second delay.
  runSeconds(0.6f);
  ads->OnUserEarnedReward.invoke();
  EXPECT_EQ(paid, 1);
  // No frame runs before the next invoke, so the listener has to be removed during the
  // deactivation itself. Showing an advert from the disabled button still works.
  button.setActive(false);
  ads->OnUserEarnedReward.invoke();
  EXPECT_EQ(paid, 1) << "a disabled button is not paid";
  events.ShowRewaredAd();
  EXPECT_EQ(ads->rewarded, 1);
}

// The trigger is a plain function pointer, so the lambdas in the table cannot capture and get the
// manager as an argument.
struct Placement {
  const char* name;
  std::string_view flag;
  void (*trigger)(GameManager&);
};

class PlacementTest : public GameplayFixture {};

TEST_F(PlacementTest, EveryFlaggedInterstitialShowsOnlyWhenItsFlagIsOn) {
  const Placement placements[] = {
      {"pause", remote_keys::kPause, [](GameManager& g) { g.BtnAction("pause"); }},
      {"home from pause", remote_keys::kPauseHome, [](GameManager& g) { g.PauseHomeInterstitial(); }},
      {"next after a win", remote_keys::kWinNext, [](GameManager& g) { g.WinNextRC(); }},
      {"retry after a fail", remote_keys::kFailRetry, [](GameManager& g) { g.FailretryInterstitial(); }},
  };
  build();
  for (const auto& p : placements) {
    for (bool on : {false, true}) {
      // Only this placement's flag is present, so one that looked up another placement's key would
      // fail its "on" round. The triggers act within the call, so the pause left by the first row
      // does not hold up the others.
      flags->values.clear();
      flags->values[std::string(p.flag)] = on;
      ads->interstitials = 0;
      p.trigger(*gm);
      EXPECT_EQ(ads->interstitials, on ? 1 : 0) << p.name;
    }
  }
  ads->interstitials = 0;
  // The flags still hold the last row's retry flag, switched on, and leaving for home after a
  // failure shows nothing even so.
  gm->FailHomeInterstitial();
  EXPECT_EQ(ads->interstitials, 0);
}

TEST_F(PlacementTest, TheLevelStartEventCarriesTheModeAndTheZeroBasedLevel) {
  keys::ModeSelected.set(2);
  keys::LevelNo.set(6);
  build();
  ASSERT_TRUE(events->has("engine", "m2_LevelStart"));
  for (auto& e : events->events) {
    if (e.name != "m2_LevelStart") continue;
    EXPECT_EQ(e.params[0].first, "gameplay");
    EXPECT_EQ(std::get<int>(e.params[0].second), 6);
  }
}

TEST_F(PlacementTest, PauseResumeAndUnknownCommands) {
  build();
  gm->BtnAction("pause");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(gm->PausePanel->activeSelf());
  gm->BtnAction("Resume");  // commands are case-sensitive
  EXPECT_TRUE(gm->PausePanel->activeSelf());
  gm->BtnAction("resume");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(gm->PausePanel->activeSelf());
  gm->BtnAction("rateus");
  EXPECT_EQ(keys::Rated.get(), 1);
}

}  // namespace
}  // namespace gameplay_test
