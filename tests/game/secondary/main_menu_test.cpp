// The secondary home screen: start-up time scale and volumes, the play button's overlay of 3.5 real
// seconds with its analytics event and flagged interstitial, the exit and settings panels with
// theirs, and the app-open advert only while online.
#include <optional>

#include "engine/platform/platform.h"
#include "secondary_fixture.h"

namespace secondary_test {
namespace {

TEST_F(SecondaryFixture, OpeningRunsTheClockAndSetsTheMenuVolumes) {
  struct Case {
    const char* what;
    std::optional<float> music, sound;  // stored before the opening; absent when empty
    float musicAfter;
  };
  const Case cases[] = {
      {"fresh install", {}, {}, 0.6f},
      {"music turned fully down", 0.0f, 0.9f, 0.6f},
      // The sound switch of the settings panel turns sound on (0.6) at every opening, first.
      {"a music level of the player's", 0.3f, 0.1f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    if (c.music) keys::musicSlider.set(*c.music);
    if (c.sound) keys::soundSlider.set(*c.sound);
    Time::setTimeScale(0.0f);  // as a paused gameplay scene leaves it
    open();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(keys::musicSlider.get(), c.musicAfter);
    EXPECT_FLOAT_EQ(keys::soundSlider.get(), 0.5f);
  }
}

TEST_F(SecondaryFixture, PlayShowsTheGunShopAfterThreeAndAHalfRealSeconds) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flag on" : "flag off");
    flags->values[std::string(remote_keys::kMainMenuPlay)] = flag;
    ads->interstitials = 0;
    events->events.clear();
    open();
    tap("MainMenuPanel/PlayButton");
    EXPECT_TRUE(showing("MyLoading"));
    EXPECT_EQ(ads->interstitials, flag ? 1 : 0);
    ASSERT_TRUE(events->has("client", "Star_btn_click"));
    Time::setTimeScale(0.0f);  // the wait is in real time
    runSeconds(3.2);
    EXPECT_TRUE(showing("MyLoading"));
    EXPECT_FALSE(showing("GunsSelection"));
    runSeconds(0.4);
    EXPECT_FALSE(showing("MyLoading"));
    EXPECT_FALSE(showing("MainMenuPanel"));
    EXPECT_TRUE(showing("GunsSelection"));
    EXPECT_TRUE(home().GunSpawnPoint->activeSelf());
    EXPECT_EQ(modelsOnShow(), 1);
    Time::setTimeScale(1.0f);
  }
  const AnalyticsEvent& e = events->events.front();
  ASSERT_EQ(e.params.size(), 1u);
  EXPECT_EQ(e.params[0].first, "Home");
  EXPECT_EQ(e.params[0].second, AnalyticsValue(std::string("Start_Button")));
}

TEST_F(SecondaryFixture, ExitAndSettingsShowTheirPanelsWithFlaggedInterstitials) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flags on" : "flags off");
    flags->values[std::string(remote_keys::kExit)] = flag;
    flags->values[std::string(remote_keys::kSettings)] = flag;
    ads->interstitials = 0;
    open();
    tap("MainMenuPanel/ExitButton");
    EXPECT_TRUE(showing("ExitPanel"));
    tap("ExitPanel/Window/NoButton");
    EXPECT_FALSE(showing("ExitPanel"));
    EXPECT_EQ(ads->interstitials, flag ? 2 : 0) << "both Exit(true) and Exit(false) ask";
    tap("MainMenuPanel/SettingButton");
    EXPECT_TRUE(showing("SettingPanel"));
    EXPECT_FALSE(showing("MainMenuPanel"));
    EXPECT_EQ(ads->interstitials, flag ? 3 : 0);
    tap("SettingPanel/Window/CloseButton");
    EXPECT_FALSE(showing("SettingPanel"));
    EXPECT_TRUE(showing("MainMenuPanel"));
  }
}

TEST_F(SecondaryFixture, TheAppOpenAdvertAsksOnlyWhileOnline) {
  Platform& platform = engine.addSystem<Platform>();
  open();
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    ads->appOpens = 0;
    platform.setInternetReachable(online);
    home().playAppopen();
    EXPECT_EQ(ads->appOpens, online ? 1 : 0);
  }
}

TEST_F(SecondaryFixture, TheMainMenuButtonGoesBackToTheMainFlow) {
  open();
  tap("MainMenuPanel/MainFlowButton");
  runUntilScene("MainMenu");
  EXPECT_EQ(activeScene(), "MainMenu");
}

}  // namespace
}  // namespace secondary_test

namespace secondary_test {
namespace {

TEST_F(SecondaryFixture, YesInTheExitDialogQuits) {
  Platform& platform = engine.addSystem<Platform>();
  open();
  tap("MainMenuPanel/ExitButton");
  EXPECT_FALSE(platform.quitRequested());
  tap("ExitPanel/Window/YesButton");
  EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace secondary_test
