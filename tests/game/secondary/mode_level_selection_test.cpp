// The secondary mode and level screens: progress bars from the saved progress, the mode pick and
// the scene it chooses in "Mode_no", the "Levels" locks (damaged values included), the level pick
// with its stored "Level_No" and the scene it loads, and refused picks that store nothing.
#include <climits>
#include <optional>
#include <string>

#include "engine/core/log_capture.h"
#include "engine/ui/text.h"
#include "secondary_fixture.h"

namespace secondary_test {
namespace {

// Checks the two screens between the gun shop and the level's scene by writing saved keys, opening
// a screen and reading back what it shows or stores. The open helpers load the secondary scene
// afresh, hide the home panel and activate the wanted screen directly, so a key has to be set
// before the helper runs if the screen is to open with it. Accepted picks are made by taps and
// refused ones by direct calls. Indices in the code start at 0 while object names start at 1, so
// locked(2) looks at Level3/Lock.
class ModeLevel : public SecondaryFixture {
 protected:
  void openModes() {
    open();
    home().MainMenuPanel->setActive(false);
    modes().gameObject().setActive(true);
    engine.runFrame(kDt);
  }
  void openLevels() {
    open();
    home().MainMenuPanel->setActive(false);
    levels().gameObject().setActive(true);
    engine.runFrame(kDt);
  }
  bool locked(int level) { return showing("LevelSelection/Level" + std::to_string(level + 1) + "/Lock"); }
};

TEST_F(ModeLevel, TheProgressBarsShowEachModesShareOfOpenLevels) {
  keys::LevelsUnlocked.set(2, 16);  // 15 of 30 levels past the first
  keys::LevelsUnlocked.set(3, 40);  // past the level count: a full bar
  openModes();
  EXPECT_TRUE(modes().cf_Canvas->activeSelf());
  runSeconds(2.0);
  auto text = [this](int m) { return modes().ModesTextProgress[static_cast<size_t>(m)]->text(); };
  auto fill = [this](int m) { return modes().ModesImageProgress[static_cast<size_t>(m)]->fillAmount(); };
  // Modes 0 and 1 have nothing saved in this test's fresh store, which has to read as zero
  // progress.
  EXPECT_EQ(text(0), "00%");
  EXPECT_EQ(text(1), "00%");
  // The bar stops on the last step short of its target, one frame's step below it at most.
  EXPECT_GE(fill(2), 0.5f - kDt - 1e-4f);
  EXPECT_LE(fill(2), 0.5f);
  // (40 - 1) / 30 is 1.3, so the text and the fill both have to be capped at full.
  EXPECT_EQ(text(3), "100%");
  EXPECT_FLOAT_EQ(fill(3), 1.0f);
  modes().BackButton();
  EXPECT_FALSE(modes().cf_Canvas->activeSelf()) << "the second canvas hides with the screen";
  EXPECT_TRUE(shop().gameObject().activeSelf());
}

TEST_F(ModeLevel, AModeWithNoLevelsShowsNoProgressAndDoesNotDivideByZero) {
  keys::LevelsUnlocked.set(1, 5);
  open();
  // The count is changed after the scene exists but before the screen is activated, which is why
  // openModes() is not used here. With 5 saved, the share would otherwise be 4 / 0.
  modes().TotalLevelsinModes[1] = 0;
  LogCapture log;
  home().MainMenuPanel->setActive(false);
  modes().gameObject().setActive(true);
  runSeconds(1.0);
  EXPECT_EQ(modes().ModesTextProgress[1]->text(), "00%");
  EXPECT_TRUE(log.contains("level count of 0")) << log.text();
}

TEST_F(ModeLevel, AModePickStoresTheModeAndTheSceneItsLevelsLoad) {
  struct Case {
    int mode;
    int modeNo;
  };
  // The expected values are build indices: 1 is the fixture's MainMenu and 4 its train scene.
  const Case cases[] = {{0, 1}, {2, 1}, {ModeSelection::kTrainMode, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Cleared for each case so that the event found below, and back(), belong to this pick.
    events->events.clear();
    openModes();
    tap("ModeSelection/Mode" + std::to_string(c.mode + 1));
    EXPECT_EQ(keys::ModeSelected.get(), c.mode);
    EXPECT_EQ(keys::Mode_no.get(), c.modeNo);
    EXPECT_TRUE(levels().gameObject().activeSelf());
    EXPECT_FALSE(modes().gameObject().activeSelf());
    ASSERT_TRUE(events->has("engine", "Mode No"));
    EXPECT_EQ(events->events.back().params[0].first, "Mode Select by User");
    EXPECT_EQ(events->events.back().params[0].second, AnalyticsValue(c.mode));
  }
}

TEST_F(ModeLevel, AModeOutsideTheCardsIsRefused) {
  openModes();
  keys::ModeSelected.set(1);
  // The two values just outside the valid range of 0 to kModes - 1. No card stands for them, so
  // SelectMode is called directly.
  for (int bad : {-1, ModeSelection::kModes}) {
    SCOPED_TRACE(bad);
    modes().SelectMode(bad);
    EXPECT_EQ(keys::ModeSelected.get(), 1);
    EXPECT_FALSE(keys::Mode_no.has());
    EXPECT_TRUE(modes().gameObject().activeSelf());
  }
}

TEST_F(ModeLevel, TheLocksFollowTheSavedLevels) {
  struct Case {
    const char* what;
    std::optional<int> levels;
    // Zero-based index of the last open level; 9 means that none of the ten shows a lock.
    int openUpTo;
  };
  const Case cases[] = {
      {"missing: only the first level", {}, 0},
      {"five levels open", 4, 4},
      {"past the last level", 58, 9},
      {"the largest value the store holds", INT_MAX, 9},
      {"a negative value keeps the first level open", -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store per case keeps the previous case's value from leaking in, and leaves the key
    // truly absent when levels is empty.
    engine.setPrefs(makeMemoryPreferenceStore());
    if (c.levels) keys::Levels.set(*c.levels);
    openLevels();
    // With 4 saved, indices 0 to 4 are open and the first lock to show is the one on Level6.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(locked(i), i > c.openUpTo) << "level " << i + 1;
  }
}

TEST_F(ModeLevel, ALevelPickStoresItAndLoadsTheSceneOfTheMode) {
  struct Case {
    const char* what;
    std::optional<int> modeNo;
    bool trainExists;
    const char* scene;
  };
  // The case without the train scene has to stay first: once added, the scene remains registered
  // for the rest of the test.
  const Case cases[] = {
      {"the train mode before its scene exists", 4, false, "MainMenu"},
      {"the train mode with its scene", 4, true, "Train"},
      {"another mode", 1, true, "MainMenu"},
      {"no mode picked yet", {}, true, "MainMenu"},
      {"the boot scene's index", 0, true, "MainMenu"},
      {"an index with no scene", 77, true, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    if (c.trainExists && !engine.scenes().has("Train")) addTrainScene();
    if (c.modeNo) keys::Mode_no.set(*c.modeNo);
    // Opens indices 0 to 3, so Level3, index 2, accepts the tap in all the cases.
    keys::Levels.set(3);
    events->events.clear();
    openLevels();
    tap("LevelSelection/Level3");
    EXPECT_EQ(keys::Level_No.get(), 2);
    // Has to be checked before the frames below run, because the scene change takes this screen
    // away.
    EXPECT_TRUE(showing("LoadingScreen"));
    ASSERT_TRUE(events->has("engine", "GamePlay"));
    EXPECT_EQ(events->events.back().params[0].first, "Level Select by User");
    EXPECT_EQ(events->events.back().params[0].second, AnalyticsValue(2));
    // Gives up quietly after 100 frames, so the comparison after it is what fails when the wrong
    // scene loads.
    runUntilScene(c.scene);
    EXPECT_EQ(activeScene(), c.scene);
  }
}

TEST_F(ModeLevel, LockedOrMissingLevelsAreRefusedAndStoreNothing) {
  keys::Levels.set(2);
  openLevels();
  LogCapture log;
  // With 2 saved, index 3 is the first locked level and 10 the first past the last one.
  for (int bad : {-1, 3, 10, INT_MAX}) {
    SCOPED_TRACE(bad);
    levels().SelectLevels(bad);
    EXPECT_FALSE(keys::Level_No.has());
    EXPECT_FALSE(showing("LoadingScreen"));
    EXPECT_FALSE(events->has("engine", "GamePlay"));
  }
  EXPECT_TRUE(log.contains("locked")) << log.text();
  EXPECT_TRUE(log.contains("no level")) << log.text();
}

TEST_F(ModeLevel, BackFromTheLevelsReturnsToTheModes) {
  openLevels();
  tap("LevelSelection/BackButton");
  EXPECT_TRUE(modes().gameObject().activeSelf());
  EXPECT_FALSE(levels().gameObject().activeSelf());
}

}  // namespace
}  // namespace secondary_test
