// The mode panel: the locks a fresh install and each saved progress leave, the progress animations
// (toward the share of levels open, ending on the last step below it), a pick through an open card
// going on to the gun shop, a locked card taking no tap while the pick itself is still stored, back,
// the second canvas, and the map pictures on the cards.
#include <string>

#include "character_mode_fixture.h"
#include "engine/core/log_capture.h"
#include "game/menus/map_pictures.h"
#include "game/scenes/map_layout.h"

namespace select_test {
namespace {

class ModePanel : public CharacterModeFixture {
 protected:
  void enterModes() {
    enterCharacters();
    tap("Character/NextBtn");
    ASSERT_TRUE(modes->activeSelf());
  }
  bool locked(int mode) {
    const std::string card = "Modepenal/ModeCard" + std::to_string(mode + 1);
    const bool overlay = showing(card + "/Lock");
    EXPECT_EQ(overlay, !find(card)->getComponent<Button>()->interactable()) << "lock and button agree";
    return overlay;
  }
  std::string percent(int mode) { return chapters().ChapterTextProgress[mode]->text(); }
  float bar(int mode) { return chapters().ChapterImageProgress[mode]->fillAmount(); }
  void runSeconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
};

struct LockCase {
  const char* what;
  int u0, u1, u2;
  std::array<bool, kModeCount> lockedAfter;
  const char* logLines;  // the unlock lines, in order, separated by '|'
};

TEST_F(ModePanel, LocksOpenOnceTheLastLevelOfTheModeBeforeIsOpenAndLaterProgressOpensEarlierLocks) {
  const LockCase cases[] = {
      {"fresh install", 0, 0, 0, {false, true, true, true}, ""},
      {"mode 1 one level short", 28, 0, 0, {false, true, true, true}, ""},
      {"mode 1 finished", 29, 0, 0, {false, false, true, true}, "Unlock Mode 2"},
      {"mode 2 finished, mode 1 not", 10, 29, 0, {false, false, false, true}, "Unlock Mode 3"},
      {"mode 3 beyond its count", 0, 0, 40, {false, false, false, false}, "Unlock Mode 4"},
      {"all three", 29, 30, 29, {false, false, false, false}, "Unlock Mode 2|Unlock Mode 3|Unlock Mode 4"},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::LevelsUnlocked.set(0, c.u0);
    keys::LevelsUnlocked.set(1, c.u1);
    keys::LevelsUnlocked.set(2, c.u2);
    LogCapture log;
    open();
    enterModes();
    for (int m = 0; m < kModeCount; ++m) EXPECT_EQ(locked(m), c.lockedAfter[m]) << "mode " << m + 1;
    const std::string lines = c.logLines;
    for (int m = 2; m <= 4; ++m) {
      const std::string line = "Unlock Mode " + std::to_string(m);
      EXPECT_EQ(log.contains(line), lines.find(line) != std::string::npos) << line;
    }
  }
}

TEST_F(ModePanel, ProgressAnimatesTowardTheShareOfLevelsOpenAndStopsOnTheLastStepBelowIt) {
  keys::LevelsUnlocked.set(0, 16);  // 15 of 30 levels past: the bar heads for 0.5
  keys::LevelsUnlocked.set(1, 0);   // stored 0: a target below zero shows nothing
  keys::LevelsUnlocked.set(3, 45);  // beyond the level count: a full bar
  open();
  enterModes();
  for (int m = 0; m < kModeCount; ++m) {
    EXPECT_EQ(percent(m), "00%") << m;
    EXPECT_EQ(bar(m), 0.0f) << m;
  }
  runSeconds(0.2f);
  EXPECT_GT(bar(0), 0.05f);
  EXPECT_LT(bar(0), 0.3f);
  EXPECT_EQ(percent(0).size(), 3u) << "two digits and the sign: " << percent(0);
  runSeconds(2.0f);
  const int shown = std::stoi(percent(0));
  EXPECT_GE(shown, 45);
  EXPECT_LT(shown, 50) << "the last step below the target, never the target";
  EXPECT_LT(bar(0), 0.5f);
  EXPECT_GT(bar(0), 0.45f);
  for (int m : {1, 2}) {
    EXPECT_EQ(percent(m), "00%") << m;
    EXPECT_EQ(bar(m), 0.0f) << m;
  }
  EXPECT_EQ(percent(3), "100%");
  EXPECT_EQ(bar(3), 1.0f);

  tap("Modepenal/BackBtn");
  tap("Character/NextBtn");
  EXPECT_EQ(percent(0), "00%") << "each opening starts the bars again from zero";
}

TEST_F(ModePanel, AnOpenCardPicksItsModeAndGoesOnToTheGunShopWhileALockedOneTakesNoTap) {
  keys::LevelsUnlocked.set(0, 29);
  open();
  enterModes();
  EXPECT_TRUE(showing("cf_Canvas")) << "the second canvas shows with the panel";
  tap("Modepenal/ModeCard4");
  EXPECT_TRUE(modes->activeSelf()) << "the lock takes the tap";
  EXPECT_EQ(keys::ModeSelected.get(), 0);
  EXPECT_FALSE(gunShop->activeSelf());

  chapters().ModeBtnAction(3);  // a call, not a tap, still stores a locked mode
  EXPECT_EQ(keys::ModeSelected.get(), 3);
  EXPECT_EQ(keys::SelectedMode.get(), 3);

  tap("Modepenal/ModeCard2");
  EXPECT_EQ(keys::ModeSelected.get(), 1);
  EXPECT_EQ(keys::SelectedMode.get(), 1);
  EXPECT_FALSE(modes->activeSelf());
  EXPECT_TRUE(gunShop->activeSelf());
  EXPECT_TRUE(gunDisplay->activeSelf());
  EXPECT_FALSE(showing("cf_Canvas")) << "the second canvas leaves with the panel";
}

TEST_F(ModePanel, BackReturnsToTheCharacterPanel) {
  open();
  enterModes();
  tap("Modepenal/BackBtn");
  EXPECT_FALSE(modes->activeSelf());
  EXPECT_TRUE(character->activeSelf());
  EXPECT_FALSE(showing("cf_Canvas"));
}

TEST(MapPictures, EachMapHasItsOwnPictureAndTheNightMapIsTheDarkest) {
  std::array<double, kModeCount> brightness{};
  std::array<std::shared_ptr<const Image>, kModeCount> pictures;
  for (int m = 0; m < kModeCount; ++m) {
    pictures[m] = mapPicture(loadMapLayout(mapLayoutPath(m), kModeTitles[m]), 120, 80);
    ASSERT_EQ(pictures[m]->rgba.size(), 120u * 80u * 4u);
    for (size_t i = 0; i < pictures[m]->rgba.size(); i += 4)
      brightness[m] += pictures[m]->rgba[i] + pictures[m]->rgba[i + 1] + pictures[m]->rgba[i + 2];
    for (int other = 0; other < m; ++other) EXPECT_NE(pictures[m]->rgba, pictures[other]->rgba) << m << " and " << other;
  }
  const int night = 3;  // BLACK OPS
  for (int m = 0; m < night; ++m) EXPECT_LT(brightness[night], brightness[m]) << kModeTitles[m];
}

}  // namespace
}  // namespace select_test
