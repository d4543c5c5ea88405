// The screen after a level: after the last level of a mode it shows NewNext and opens 29 more levels
// of the selected mode at every enable; otherwise it hides NewNext and leaves progress alone.
#include "game/core/load_main_menu.h"

#include <optional>

#include "engine/core/log_capture.h"
#include "game/core/saved_keys.h"
#include "scene_flow_fixture.h"

namespace flow_test {
namespace {

// Each row seeds the saved level, mode and open-level count, opens a scene holding the screen,
// repeats the enable as often as the row says, and then reads the saved keys back. The keys are
// the only input the rows vary, so they have to be stored before open() builds the screen. The
// second test takes the same path with a mode number that has no table entry.
struct AfterLevelCase {
  const char* what;
  int levelNo;
  int mode;
  std::optional<int> unlocked;  // "LevelsUnlocked" + mode before, absent when not stored
  int enables;
  bool newNext;
  int unlockedAfter;
  bool showModePanel;
};

TEST_F(SceneFlowFixture, LoadMainMenuFinishesAModeAtItsLastLevelEachTimeItIsEnabled) {
  const AfterLevelCase cases[] = {
      {"an ordinary level", 12, 1, 12, 1, false, 12, false},
      {"level 28 is not the last", 28, 0, 28, 1, false, 28, false},
      {"the last level", 29, 2, 29, 1, true, 58, true},
      {"the last level, count never stored", 29, 3, std::nullopt, 1, true, 29, true},
      {"shown again adds again", 29, 0, 29, 3, true, 29 + 3 * 29, true},
  };
  for (const AfterLevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::LevelNo.set(c.levelNo);
    keys::ModeSelected.set(c.mode);
    // A row without a count leaves the key missing, so the screen must start from 0: 0 + 29 gives
    // 29, not 58.
    if (c.unlocked) keys::LevelsUnlocked.set(c.mode, *c.unlocked);
    Ref<GameObject> screen, newNext;
    open("AfterLevel", 3, [&] {
      screen = &engine.createObject("LevelCompletePanel");
      newNext = &engine.createObject("NewNext", &screen->transform());
      screen->addComponent<LoadMainMenu>().NewNext = newNext;
    });
    // open() has already enabled the screen once, so the loop starts at 1. Three enables give 29 +
    // 3 * 29 = 116.
    for (int i = 1; i < c.enables; ++i) {
      screen->setActive(false);
      screen->setActive(true);
    }
    EXPECT_EQ(newNext->activeSelf(), c.newNext);
    EXPECT_EQ(keys::LevelsUnlocked.get(c.mode), c.unlockedAfter);
    EXPECT_EQ(keys::ShowModePanel.get(), c.showModePanel ? 1 : 0);
    // hasKey is used instead of get, which would also return 0 for a key wrongly written as 0.
    for (int other = 0; other < 4; ++other) {
      if (other == c.mode) continue;
      EXPECT_FALSE(engine.prefs().hasKey(keys::LevelsUnlocked.name(other))) << other;
    }
  }
}

// The mode panel is still requested for mode 7; only the write of a LevelsUnlocked7 key is
// refused, with a warning.
TEST_F(SceneFlowFixture, LoadMainMenuOpensNoLevelsForASavedModeThatIsNoMode) {
  keys::LevelNo.set(29);
  keys::ModeSelected.set(7);
  LogCapture log;
  open("AfterLevel", 3, [&] { engine.createObject("Panel").addComponent<LoadMainMenu>().NewNext = &engine.createObject("NewNext"); });
  EXPECT_FALSE(engine.prefs().hasKey(keys::LevelsUnlocked.name(7)));
  EXPECT_EQ(keys::ShowModePanel.get(), 1);
  EXPECT_TRUE(log.contains("mode 7")) << log.text();
}

}  // namespace
}  // namespace flow_test
