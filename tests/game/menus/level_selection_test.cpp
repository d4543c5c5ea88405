// The level selection panel: the grid's locks, marks and next-to-unlock marker for each saved
// progress (damaged values included), level taps (locked levels keep theirs), the play button's
// 7-second overlay and the gameplay load through the loading screen, the second play variant and
// its flagged interstitial, the rewarded advert that opens the next level, back, the coin label,
// and a layout that fits phone screens from 16:9 to 21:9.
#include <climits>
#include <optional>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/ui/rect_transform.h"
#include "level_selection_fixture.h"

namespace level_test {
namespace {

// Each test stores a progress, opens the panel, drives it with taps and frame steps, and reads
// back saved keys, object visibility, the ad counter and logged events. The keys are written
// before open() because the grid is checked as the opening left it. Loops over cases install an
// empty preference store first, so a key written by one case cannot reach the next. Level numbers
// start at 0 in the keys and in the test helpers, so the last level is 29, but at 1 in object
// names, failure messages and the analytics event.
constexpr int kLevels = 30;

// One row of the grid test. The selected mode and the mode whose progress is stored are separate
// fields, so a row can put progress where the panel must not look: with mode 2 selected and 12
// stored under mode 0, just level index 0 opens.
struct GridCase {
  const char* what;
  int mode;                      // stored in "ModeSelected"
  std::optional<int> unlocked;   // stored under "LevelsUnlocked" + `unlockedMode`, absent when empty
  int unlockedMode;
  // The expected result after clamping to 0..29: a stored 58 gives 29 and a stored -4 gives 0, so
  // at least one level is open in each row.
  int openUpTo;                  // levels 0..openUpTo show open
  const char* title;
  const char* warning;           // a log line the case must produce, or ""
};

TEST_F(LevelSelectionFixture, TheGridShowsTheLocksOfTheStoredProgress) {
  const GridCase cases[] = {
      {"fresh install", 0, {}, 0, 0, "SHIPYARD", ""},
      {"six levels open", 1, 5, 1, 5, "TERRORIST BASE", ""},
      {"progress of another mode does not count", 2, 12, 0, 0, "CONTAINERS", ""},
      {"the last level open", 3, 29, 3, 29, "BLACK OPS", ""},
      {"past the last level, as a finished mode stores it", 0, 58, 0, 29, "SHIPYARD", ""},
      {"the largest value the store can hold", 0, INT_MAX, 0, 29, "SHIPYARD", ""},
      {"a negative value keeps level 1 open", 1, -4, 1, 0, "TERRORIST BASE", "below 0"},
      {"a mode past the last reads as the last", 9, 7, 3, 7, "BLACK OPS", "ModeSelected index 9"},
      {"a negative mode reads as the first", -2, 3, 0, 3, "SHIPYARD", "ModeSelected index -2"},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::ModeSelected.set(c.mode);
    // An empty `unlocked` leaves the key unwritten, which is how a fresh install differs from a
    // stored 0.
    if (c.unlocked) keys::LevelsUnlocked.set(c.unlockedMode, *c.unlocked);
    // The capture has to exist before open(), since the warnings about damaged values come while
    // the panel opens.
    LogCapture log;
    open();
    for (int i = 0; i < kLevels; ++i) {
      const bool open = i <= c.openUpTo;
      EXPECT_EQ(showing(i, "Mark"), open) << "level " << i + 1;
      EXPECT_EQ(showing(i, "Lock"), !open) << "level " << i + 1;
      // The marker belongs to the first locked level. With openUpTo 5 it is index 6; with openUpTo
      // 29 it would be index 30, which the loop does not reach, so no level may show it.
      EXPECT_EQ(showing(i, "Lock/NextMarker"), i == c.openUpTo + 1) << "level " << i + 1;
    }
    EXPECT_TRUE(showing("NextPlayButton"));
    EXPECT_EQ(showing("NextLevelAdBtn"), c.openUpTo < kLevels - 1) << "an advert only while a level is locked";
    EXPECT_EQ(named("cf_Canvas/ModeTitle")->getComponent<Text>()->text(), c.title);
    // An empty string starts with its terminating zero, so rows without a warning skip the check.
    if (*c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << log.text();
    }
  }
}

TEST_F(LevelSelectionFixture, TappingAnOpenLevelStoresItMarksOnlyItAndLogsItsNumber) {
  // No mode is chosen here, so the test counts on mode 0 being the selected one.
  keys::LevelsUnlocked.set(0, 9);
  open();
  tap(level(4));
  EXPECT_EQ(keys::LevelNo.get(), 4);
  // A fresh grid marks each open level, as the grid test checks. A tap narrows that to the chosen
  // one, so indices 0 to 3 and 5 to 9 lose their marks here.
  for (int i = 0; i < kLevels; ++i) EXPECT_EQ(showing(i, "Mark"), i == 4) << "level " << i + 1;
  // back() on an empty vector is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(events->events.empty());
  const AnalyticsEvent& e = events->events.back();
  EXPECT_EQ(e.name, "Level Selection");
  ASSERT_EQ(e.params.size(), 1u);
  EXPECT_EQ(e.params[0].first, "Level No.");
  // The event carries the number the player sees: index 4 is logged as 5, while LevelNo keeps 4.
  EXPECT_EQ(e.params[0].second, AnalyticsValue(5));

  tap(level(9));  // the highest open level
  EXPECT_EQ(keys::LevelNo.get(), 9);
  EXPECT_FALSE(showing(4, "Mark"));
  EXPECT_TRUE(showing(9, "Mark"));
}

TEST_F(LevelSelectionFixture, TapsOnLockedLevelsAreTakenByTheLock) {
  keys::LevelsUnlocked.set(0, 0);
  // Storing a known level first lets the loop prove that a tap on a locked level leaves LevelNo
  // alone.
  keys::LevelNo.set(0);
  open();
  for (int locked : {1, 6, 29}) {  // the next to unlock, one further, the last
    SCOPED_TRACE(locked + 1);
    // The lock lies over the centre of its level and is itself the hit target, which is why the
    // tap never reaches the level underneath.
    EXPECT_EQ(ui->hitTest(*ui->screenCentre(level(locked))), part(locked, "Lock"));
    tap(level(locked));
    EXPECT_EQ(keys::LevelNo.get(), 0);
    EXPECT_TRUE(showing(0, "Mark"));
    EXPECT_FALSE(showing(locked, "Mark"));
  }
  EXPECT_EQ(levelSelections(), 0);
}

TEST_F(LevelSelectionFixture, PlayLoadsTheChosenLevelThroughTheLoadingScreenSevenSecondsLater) {
  keys::ModeSelected.set(2);
  keys::LevelsUnlocked.set(2, 6);
  open();
  tap(level(3));
  tap("NextPlayButton");
  EXPECT_TRUE(loadingScreen->activeSelf());
  runSeconds(1.0);
  tap("NextPlayButton");  // a second press during the overlay
  runSeconds(5.6);        // 6.8 s after the first press
  EXPECT_FALSE(engine.scenes().loading());
  // During the overlay the loading screen object shows but its image does not; the image comes
  // with the load itself.
  EXPECT_FALSE(loadingImage->activeSelf());
  EXPECT_EQ(ads->interstitials, 0);

  // This passes the 7-second mark: 6.8 s plus 0.4 s is 7.2 s after the first press.
  runSeconds(0.4);
  EXPECT_TRUE(engine.scenes().loading()) << "the loading screen loads the level";
  EXPECT_TRUE(loadingImage->activeSelf());
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_EQ(ads->interstitials, 1) << "the gameplay load's interstitial needs no flag";
  // The second press came a little over 1 s after the first, so a countdown of its own would end
  // shortly after 8 s. Running on to about 8.7 s would show its extra interstitial.
  runSeconds(1.5);
  EXPECT_EQ(ads->interstitials, 1) << "the second press started nothing";

  // The frame cap turns a load that never finishes into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 100 && activeScene() != "Gameplay"; ++i) engine.runFrame(kDt);
  ASSERT_EQ(activeScene(), "Gameplay");
  EXPECT_EQ(gameplayMode, 2);
  EXPECT_EQ(gameplayLevel, 3);
}

TEST_F(LevelSelectionFixture, TheOverlayCountsScaledTime) {
  open();
  tap("NextPlayButton");
  // With a time scale of 0 the overlay stands still. If it counted real time, the 10 s below would
  // be enough to start the load.
  engine.setTimeScale(0.0f);
  runSeconds(10.0);
  EXPECT_FALSE(engine.scenes().loading());
  engine.setTimeScale(1.0f);
  runSeconds(7.1);
  EXPECT_TRUE(engine.scenes().loading());
}

// A stored level outside the open range, on either side, is replaced by the highest open one: with
// levels up to 3 open, both 20 and -4 play 3. With nothing stored, level 0 plays.
TEST_F(LevelSelectionFixture, PlayNeverStartsALevelThisModeHasNotOpened) {
  const struct {
    std::optional<int> stored;
    int played;
  } cases[] = {{{}, 0}, {2, 2}, {3, 3}, {20, 3}, {-4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : -100);
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::ModeSelected.set(1);
    keys::LevelsUnlocked.set(1, c.stored ? 3 : 0);
    if (c.stored) keys::LevelNo.set(*c.stored);  // left from another mode, or edited
    open();
    tap("NextPlayButton");
    // Read straight after the press, before the overlay ends: the corrected level is written back
    // to the key and not just used for the load.
    EXPECT_EQ(keys::LevelNo.get(), c.played);
    for (int i = 0; i < 200 && activeScene() != "Gameplay"; ++i) engine.runFrame(kDt);
    ASSERT_EQ(activeScene(), "Gameplay");
    EXPECT_EQ(gameplayLevel, c.played);
  }
}

TEST_F(LevelSelectionFixture, WithoutALoadingScreenPlayWarnsAndCanBePressedAgain) {
  open();
  GameObject::destroy(LoadingLevelController::instance->gameObject());
  tap("NextPlayButton");
  LogCapture log;
  runSeconds(7.1);
  EXPECT_TRUE(log.contains("no loading screen")) << log.text();
  EXPECT_EQ(activeScene(), "MainMenu");
  tap("NextPlayButton");
  runSeconds(7.1);
  // The interstitial is requested at the end of each overlay even though no load follows, so a
  // count of 2 shows that the second press ran its full course.
  EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(LevelSelectionFixture, TheSecondPlayVariantShowsTheModePanelAfterSevenRealSeconds) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flag on" : "flag off");
    flags->values[std::string(remote_keys::kLevelSelectionPlay)] = flag;
    ads->interstitials = 0;
    open();
    EpisodeSelectionController& panel = levels();
    panel.newPlayButtonOnLevel();
    EXPECT_EQ(ads->interstitials, flag ? 1 : 0);
    EXPECT_TRUE(showing("NextBtnLoading"));
    engine.setTimeScale(0.0f);  // real seconds: a frozen game still moves on
    runSeconds(2.0);
    // This press must not restart the countdown either. The checks below fall at 6.8 s and 7.2 s
    // after the first press, while a restart at 2 s would end at 9 s.
    panel.newPlayButtonOnLevel();  // ignored while the overlay shows
    EXPECT_EQ(ads->interstitials, flag ? 1 : 0);
    runSeconds(4.8);
    EXPECT_FALSE(modePanel->activeSelf());
    runSeconds(0.4);
    EXPECT_TRUE(modePanel->activeSelf());
    EXPECT_FALSE(showing("NextBtnLoading"));
    engine.setTimeScale(1.0f);

    panel.newPlayButtonOnLevel();  // over, so a press counts again
    EXPECT_EQ(ads->interstitials, flag ? 2 : 0);
    EXPECT_TRUE(showing("NextBtnLoading"));
  }
}

TEST_F(LevelSelectionFixture, TheRewardedAdvertOpensTheNextLevelWhicheverWayItPays) {
  for (RewardPath path : {RewardPath::Subscribers, RewardPath::Manager}) {
    SCOPED_TRACE(path == RewardPath::Subscribers ? "reward action" : "reward manager");
    engine.setPrefs(makeMemoryPreferenceStore());
    ads->path = path;
    keys::ModeSelected.set(1);
    keys::LevelsUnlocked.set(1, 3);
    // Cleared so that the event found after the second path cannot be left over from the first.
    events->events.clear();
    open();
    // Waking this object makes it the current RewardManager instance, so the test can tell whether
    // the payout still goes to the level panel that asked for it.
    laterReward->gameObject().setActive(true);  // the shop's coin reward woke after the level panel's
    ASSERT_EQ(RewardManager::Instance.get(), laterReward.get());
    runSeconds(1.1);  // the button listens for rewards one second after it shows
    tap("NextLevelAdBtn");
    EXPECT_EQ(keys::LevelsUnlocked.get(1), 4);
    EXPECT_EQ(keys::TotalCash.get(), 0) << "not another panel's reward";
    EXPECT_TRUE(events->has("client", "Levels_Unlock_Reward"));
    EXPECT_TRUE(showing(4, "Mark")) << "the former first locked level opens";
    EXPECT_FALSE(showing(4, "Lock"));
    EXPECT_FALSE(showing(4, "Lock/NextMarker"));
    EXPECT_TRUE(showing(5, "Lock/NextMarker")) << "the marker moves one level on";
  }
}

TEST_F(LevelSelectionFixture, TheRewardThatOpensTheLastLevelHidesTheAdvertButton) {
  keys::LevelsUnlocked.set(0, 28);
  open();
  runSeconds(1.1);
  tap("NextLevelAdBtn");
  EXPECT_EQ(keys::LevelsUnlocked.get(0), 29);
  EXPECT_FALSE(showing(29, "Lock"));
  EXPECT_FALSE(showing("NextLevelAdBtn"));
}

TEST_F(LevelSelectionFixture, BackReturnsToTheGunShopAndTheCoinLabelFollowsTheMenu) {
  keys::TotalCash.set(750);
  open();
  EXPECT_EQ(menu->LevelSelectionPanel.get(), levelPanel.get());
  EXPECT_EQ(menu->LevelSelectionNextButton.get(), named("NextPlayButton"));
  Text& coins = *named("cf_Canvas/CoinBar/CoinText")->getComponent<Text>();
  EXPECT_EQ(coins.text(), "750");
  keys::TotalCash.set(1250);
  menu->UpdateCashTexts();
  EXPECT_EQ(coins.text(), "1250");

  tap("cf_Canvas/BackBtn");
  EXPECT_FALSE(levelPanel->activeSelf());
  EXPECT_TRUE(gunShop->activeSelf());
  EXPECT_TRUE(gunDisplay->activeSelf());
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_FALSE(named("NextPlayButton")->activeSelf());
  levelPanel->setActive(true);
  EXPECT_TRUE(named("NextPlayButton")->activeSelf()) << "every opening shows play again";
}

/// Every tap target of the panel, by path under it.
std::vector<std::string> tapTargets() {
  // The order matters only for failure messages. Grid names count from 1, so the loop runs from 1
  // to kLevels inclusive.
  std::vector<std::string> paths{"cf_Canvas/BackBtn", "NextPlayButton", "NextLevelAdBtn"};
  for (int i = 1; i <= kLevels; ++i) paths.push_back("LevelGrid/Level" + std::to_string(i));
  return paths;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(LevelSelectionFixture, EveryButtonIsBigAndOnScreenFromSixteenByNineToTwentyOneByNine) {
  // With level 5 as the highest open one the advert button is on show, so it takes part in the
  // layout check.
  keys::LevelsUnlocked.set(0, 5);
  open();
  for (Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1680, 720), Vec2(2400, 1080)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    ui->setScreenSize(screen);
    ui->setSafeAreaInsets(*parseSafeAreaInsets("0.04,0,0.04,0"));  // a notch at either side
    const Rect safe = ui->safeRect();
    // Scales pixels to a screen 1080 high. On a 720-high screen the factor is 1.5, so the 120
    // minimum means at least 80 pixels.
    const float toReference = 1080.0f / screen.y;
    std::vector<Rect> placed;
    for (const std::string& path : tapTargets()) {
      SCOPED_TRACE(path);
      const Rect r = named(path)->getComponent<RectTransform>()->screenRect();
      EXPECT_GE(r.height() * toReference, 120.0f);
      EXPECT_TRUE(safe.contains(r.min) && safe.contains(r.max));
      // Comparing with the rectangles placed so far covers each pair once.
      for (const Rect& other : placed) EXPECT_FALSE(overlap(r, other));
      placed.push_back(r);
    }
  }
}

}  // namespace
}  // namespace level_test
