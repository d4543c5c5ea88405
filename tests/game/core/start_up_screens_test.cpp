// The boot steps, the splash screen and the build-index loading screens: which scene each loads,
// after how much scaled time, what they ask of the ad service, and refusal of unknown build indices.
#include <optional>

#include "engine/core/log_capture.h"
#include "game/core/boot_steps.h"
#include "game/core/loading_screens.h"
#include "game/core/saved_keys.h"
#include "game/core/splash.h"
#include "scene_flow_fixture.h"

namespace flow_test {
namespace {

// Each test builds one small screen through open(), then runs frames of scaled time until the
// expected scene is active and compares the arrival time with the screen's own delay constant.
// Saved keys and the ad service are prepared before the screen opens, because it acts on them as
// it starts. The splash tests share the helper here, which wires the two panels. The others set up
// their screens inline, and the refusal test checks that a bad index leaves the scene unchanged.
class SplashTest : public SceneFlowFixture {
 protected:
  void openSplash() {
    open("Splash", 4, [this] {
      splash = &engine.createObject("Splash").addComponent<Splash>();
      panel = &engine.createObject("PrivacypolicyPanel");
      // Both panels start hidden, so whichever one is visible afterwards was shown by the splash.
      panel->setActive(false);
      loadingScreen = &engine.createObject("LoadingScreen");
      loadingScreen->setActive(false);
      splash->PrivacypolicyPanel = panel;
      splash->LoadingScreen = loadingScreen;
    });
  }

  Ref<Splash> splash;
  Ref<GameObject> panel, loadingScreen;
};

TEST_F(SplashTest, FirstStartAsksForPrivacyAndReachesTheMainMenuSevenSecondsAfterOK) {
  // The ad service has to exist before the splash opens, since its start-up request is counted
  // right afterwards.
  CountingAds& ads = addAds();
  openSplash();
  EXPECT_EQ(ads.shownIfAvailable, 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(loadingScreen->activeSelf());
  // 20 s is well beyond the 7 s delay; a negative result means the menu was never reached.
  EXPECT_LT(runUntilActive("MainMenu", 20.0), 0.0) << "waits for OK";

  const double okAt = engine.clock().time;
  splash->OK();
  // The second press stands for a double tap and must not upset the panel state or the arrival
  // time checked below.
  splash->OK();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_TRUE(keys::PrivacyChecked.has());
  EXPECT_EQ(keys::PrivacyChecked.get(), 1);
  // The menu's build has ten steps, about 1 s at one a frame, but only two frames of error are
  // allowed, so the build time must not be added on top of the delay.
  EXPECT_NEAR(runUntilActive("MainMenu", 10.0) - okAt, Splash::kMainMenuDelaySeconds, 2 * kFrame);
}

TEST_F(SplashTest, AnyStoredPrivacyValueCountsAsAccepted) {
  for (int stored : {1, 0, -3}) {
    SCOPED_TRACE(stored);
    // A fresh store for each value keeps the key of the previous pass from deciding the result.
    // The value is set before the splash opens because the splash chooses its panel at the start.
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::PrivacyChecked.set(stored);
    openSplash();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(loadingScreen->activeSelf());
    const double startedAt = engine.clock().time;  // the screen started in the frame open() ran
    EXPECT_NEAR(runUntilActive("MainMenu", 10.0) - startedAt, Splash::kMainMenuDelaySeconds, 2 * kFrame);
  }
}

TEST_F(SplashTest, TheAppOpenAdvertIsAskedForOnlyWhenOnlineAndWithAnAdService) {
  openSplash();
  splash->playAppopen();  // no ad service: nothing to ask, nothing breaks
  CountingAds& ads = addAds();
  Platform& platform = engine.addSystem<Platform>();
  // Both states are set by hand, so the count shows that the offline call asked for nothing and
  // the online one asked exactly once.
  platform.setInternetReachable(false);
  splash->playAppopen();
  EXPECT_EQ(ads.appOpens, 0) << "offline";
  platform.setInternetReachable(true);
  splash->playAppopen();
  EXPECT_EQ(ads.appOpens, 1);
}

TEST_F(SceneFlowFixture, BootStepsLoadTheirSceneAfterTheirDelay) {
  engine.scenes().add("StartGame", 5, [](SceneBuild&) {});
  engine.scenes().add("Splash", 4, [](SceneBuild&) {});
  // addAds keeps its object across scene loads, so the same counter is still there when the second
  // boot scene opens.
  CountingAds& ads = addAds();

  open("Boot", 0, [this] { engine.createObject("Boot").addComponent<LoadLevel>(); });
  const double bootAt = engine.clock().time;
  EXPECT_NEAR(runUntilActive("StartGame", 10.0) - bootAt, LoadLevel::kDelaySeconds, 2 * kFrame);

  open("Boot2", 6, [this] { engine.createObject("StartGameTo").addComponent<StartGameTo>(); });
  EXPECT_EQ(ads.loads, 1);
  const double startedAt = engine.clock().time;  // the screen started in the frame open() ran
  const double reached = runUntilActive("Splash", 10.0);
  // The arrival may not come early but may be up to half a second late, a wider margin than the
  // two frames allowed for the first boot step.
  EXPECT_GE(reached - startedAt, StartGameTo::kDelaySeconds);
  EXPECT_LT(reached - startedAt, StartGameTo::kDelaySeconds + 0.5);
}

TEST_F(SceneFlowFixture, LoadingLoadsItsSceneIndexWhenItStarts) {
  // Build index 1 is the fixture's "MainMenu". The index is set inside the build step, before the
  // frame in which open() lets the screen start.
  open("Secondary", 3, [this] { engine.createObject("Loading").addComponent<Loading>().scen_index = 1; });
  EXPECT_GT(runUntilActive("MainMenu", 3.0), 0.0);
}

TEST_F(SceneFlowFixture, LoadingPreloadsTheSavedBuildIndexAndSwitchesOnlyWhenAllowed) {
  Ref<Loading> loading;
  open("Secondary", 3, [&] {
    loading = &engine.createObject("Loading").addComponent<Loading>();
    // Left enabled, the component would load scen_index by itself and the two-call path below
    // could not be tested alone.
    loading->setEnabled(false);  // placed without its start-up load
  });
  keys::Mode_no.set(2);
  loading->StartLoadin();
  // 20 frames are twice what the ten-step "Level" build needs, so only the hold can be keeping the
  // old scene active.
  engine.runFrames(kLevelBuildSteps + 10, kFrame);
  EXPECT_EQ(activeScene(), "Secondary") << "held until LoadScene";
  loading->LoadScene();
  EXPECT_GT(runUntilActive("Level", 1.0), 0.0);
}

TEST_F(SceneFlowFixture, LoadingRefusesBuildIndicesWithNoScene) {
  // One index below the range, one just unused and one far above it; the scenes registered here
  // have 1, 2 and 3.
  for (int index : {-1, 9, 1000}) {
    SCOPED_TRACE(index);
    LogCapture log;
    Ref<Loading> loading;
    open("Secondary", 3, [&] {
      loading = &engine.createObject("Loading").addComponent<Loading>();
      loading->scen_index = index;
    });
    // This check comes before StartLoadin, so the warning must be from the start-up load of
    // scen_index. The lines after it try the same index through the saved key.
    EXPECT_TRUE(log.contains("build index " + std::to_string(index))) << log.text();
    keys::Mode_no.set(index);
    loading->StartLoadin();
    // After a refused preload there is nothing to switch to, and the call must leave the scene as
    // it is.
    loading->LoadScene();
    engine.runFrames(5, kFrame);
    EXPECT_EQ(activeScene(), "Secondary");
    EXPECT_FALSE(engine.scenes().loading());
  }
}

TEST_F(SceneFlowFixture, LoadSceneShowsTheMainMenuLoadAsABarAndAPercentage) {
  Ref<LoadScene> screen;
  Ref<GameObject> loadingScreen;
  Ref<Slider> bar;
  Ref<Text> label;
  open("Levels", 7, [&] {
    Canvas& canvas = createCanvas("Canvas");
    screen = &canvas.gameObject().addComponent<LoadScene>();
    loadingScreen = createRect("LoadingScreen", canvas.transform()).gameObject();
    loadingScreen->setActive(false);
    bar = &createSlider("ProgressbarSlider", loadingScreen->transform());
    label = &createText("progressText", loadingScreen->transform(), "");
    screen->LoadingScreen = loadingScreen;
    screen->ProgressbarSlider = bar;
    screen->progressText = label;
  });
  screen->StartLoading();
  EXPECT_TRUE(loadingScreen->activeSelf());
  // Stays empty if the loop below never runs, which the later assertion reports instead of
  // comparing a made-up value.
  std::optional<float> lastBar;
  while (screen && engine.clock().time < 5.0) {
    lastBar = bar->value();
    // The percentage is cut, not rounded: a bar at 0.778 reads "77%". The first pass comes before
    // any frame, so the label, created empty, must already be right when StartLoading returns.
    EXPECT_EQ(label->text(), std::to_string(static_cast<int>(bar->value() * 100.0f)) + "%");
    engine.runFrame(kFrame);
  }
  EXPECT_EQ(activeScene(), "MainMenu") << "build index 1";
  ASSERT_TRUE(lastBar);
  EXPECT_GT(*lastBar, 0.5f) << "the bar followed the load";
}

}  // namespace
}  // namespace flow_test
