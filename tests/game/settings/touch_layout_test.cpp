// The player's touch layout as data: the text it is saved as reads back the same, a damaged text
// is refused whole (and reads as the built layout, with a warning), and the refusal rules: a
// control leaving the HUD, coming within 16 units of another (the fixed pause button and automatic
// fire switch included) or shrinking under a thumb's size, checked on the real HUD's table.
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "game/core/saved_keys.h"
#include "game/scenes/gameplay_hud.h"
#include "game/settings/touch_layout.h"

namespace {

using namespace game;
using engine::Vec2;

TEST(TouchLayoutText, ALayoutReadsBackAsSavedAndDamagedTextIsRefusedWhole) {
  // Offsets are saved with one decimal, size and opacity with two. These values fit that
  // precision, so the layout read back can be compared for equality.
  const TouchLayout layout = {{"FireBtn", {{-120.5f, 40.0f}, 1.25f, 0.6f}}, {"JumpBtn", {{0.0f, 300.0f}, 1.0f, 1.0f}}};
  EXPECT_EQ(layoutText(layout), "FireBtn:-120.5,40.0,1.25,0.60;JumpBtn:0.0,300.0,1.00,1.00");
  EXPECT_EQ(parseLayout(layoutText(layout)), layout);
  EXPECT_EQ(layoutText({{"AimBtn", {}}}), "") << "an unchanged control is not saved";
  EXPECT_EQ(parseLayout(""), TouchLayout{});

  // In order: a number missing, a size too large, an opacity too low, a space in the name, not a
  // number, an offset far out of range, the same control twice, a name alone, an empty entry, a
  // trailing separator and a hexadecimal number.
  for (const char* damaged : {"FireBtn:1,2,1", "FireBtn:0,0,3,1", "FireBtn:0,0,1,0.05", "Fire Btn:0,0,1,1",
                              "FireBtn:nan,0,1,1", "FireBtn:1e9,0,1,1", "FireBtn:0,0,1,1;FireBtn:0,0,1,1",
                              "FireBtn", ";", "FireBtn:0,0,1,1;", "FireBtn:0x10,0,1,1"})
    EXPECT_FALSE(parseLayout(damaged)) << damaged;

  auto store = engine::makeMemoryPreferenceStore();
  LogCapture quiet;
  EXPECT_TRUE(loadTouchLayout(*store).empty());
  EXPECT_FALSE(quiet.contains("PREFS:")) << "absent is the built layout, quietly";
  // The first entry is valid and only the second is damaged, so a loader that kept the good part
  // would return FireBtn and fail.
  keys::OptTouchLayout.set("FireBtn:0,0,1,1;JumpBtn:oops", *store);
  LogCapture log;
  EXPECT_TRUE(loadTouchLayout(*store).empty()) << "none of a damaged layout is taken";
  EXPECT_TRUE(log.contains("PREFS: saved OptTouchLayout is damaged")) << log.text();
}

TEST(TouchLayoutRules, ALayoutIsRefusedWhenAControlWouldLeaveTheScreenSitUnderAnotherOrBeTooSmall) {
  struct Case {
    const char* name;
    TouchLayout layout;
    float scale;
    Vec2 area;
    std::string fault;  // "" = taken
  };
  // The HUD stays 1080 units high and only its width changes: 1080 * 21 / 9 = 2520 for 21:9, while
  // the notch insets take 264 of the 1920 units.
  const Vec2 wide{1920, 1080}, ultraWide{2520, 1080}, notched{1656, 1080};
  // The two NEXT GUN rows pin the limit: the built gap is 30 units, so a move of 20 leaves 10 and
  // is refused, while a move of 14 leaves exactly 16 and is taken. The last row multiplies both
  // sizes, 0.8 * 0.9 = 0.72, and is refused although 0.8 alone is taken. A message does not tell
  // which control was moved: dropping JUMP on FIRE names FIRE first.
  const Case cases[] = {
      {"as built, 16:9", {}, 1.0f, wide, ""},
      {"as built, 21:9", {}, 1.0f, ultraWide, ""},
      {"as built, 16:9 with both notch insets", {}, 1.0f, notched, ""},
      {"jump moved to open ground", {{"JumpBtn", {{-700, 0}, 1, 1}}}, 1.0f, wide, ""},
      {"fire pushed past the right edge", {{"FireBtn", {{60, 0}, 1, 1}}}, 1.0f, wide, "FIRE WOULD LEAVE THE SCREEN"},
      {"the stick pushed under the bottom", {{"MoveJoystick", {{0, -90}, 1, 1}}}, 1.0f, wide,
       "MOVE STICK WOULD LEAVE THE SCREEN"},
      {"jump dropped on fire", {{"JumpBtn", {{0, -200}, 1, 1}}}, 1.0f, wide, "FIRE WOULD SIT UNDER JUMP"},
      {"a 10-unit gap is too close", {{"NextGunBtn", {{-20, 0}, 1, 1}}}, 1.0f, wide,
       "GUN PANEL WOULD SIT UNDER NEXT GUN"},
      {"a 16-unit gap is enough", {{"NextGunBtn", {{-14, 0}, 1, 1}}}, 1.0f, wide, ""},
      {"melee pushed under the fixed pause button", {{"MeleeBtn", {{0, 200}, 1, 1}}}, 1.0f, wide,
       "MELEE WOULD SIT UNDER PAUSE"},
      {"grenade grown into the automatic fire switch", {}, 1.15f, wide, "GRENADE WOULD SIT UNDER AUTO FIRE"},
      {"the largest size the built layout takes", {}, 1.1f, ultraWide, ""},
      {"the smallest size", {}, 0.8f, wide, ""},
      {"grenade shrunk under a thumb's size", {{"GrenadeBtn", {{0, 0}, 0.9f, 1}}}, 0.8f, wide,
       "GRENADE WOULD BE TOO SMALL TO TAP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutFault(gameplayThumbControls(), {&c.layout, c.scale, false}, c.area), c.fault) << c.name;
    if (c.fault.empty()) {  // the mirror reflects a layout that fits into one that fits
      EXPECT_EQ(layoutFault(gameplayThumbControls(), {&c.layout, c.scale, true}, c.area), "") << c.name << ", mirrored";
    }
  }
}

TEST(TouchLayoutRules, TheButtonSizeGrowsEachControlFromItsCornerAndTheMirrorReflectsIt) {
  // Anchored to the bottom right corner, with its centre 175 units in from the right edge and 245
  // up.
  const ThumbControl fire{"FireBtn", "FIRE", {1, 0}, {-175, 245}, {260, 260}};
  const TouchLayout layout = {{"FireBtn", {{-100, 50}, 1.2f, 0.5f}}};
  const engine::Rect box = placedBox(fire, {&layout, 1.1f, false}, {1920, 1080});
  // The button size scales the built offset but not the player's own move: 1920 - 192.5 - 100 =
  // 1627.5, and below 269.5 + 50 = 319.5. The box itself takes both sizes, 260 * 1.1 * 1.2 =
  // 343.2.
  EXPECT_NEAR(box.centre().x, 1920 - 175 * 1.1f - 100, 1e-3f);
  EXPECT_NEAR(box.centre().y, 245 * 1.1f + 50, 1e-3f);
  EXPECT_NEAR(box.width(), 260 * 1.1f * 1.2f, 1e-3f);
  // Mirroring puts the centre at 1920 - 1627.5 = 292.5 and leaves the height as it was.
  const engine::Rect mirrored = placedBox(fire, {&layout, 1.1f, true}, {1920, 1080});
  EXPECT_NEAR(mirrored.centre().x, 175 * 1.1f + 100, 1e-3f) << "the same distance from the other edge";
  EXPECT_NEAR(mirrored.centre().y, box.centre().y, 1e-3f);
  // A spot is given relative to its corner, so it needs no screen area. The mirror swaps the right
  // corner for the left and does not touch the opacity.
  const ControlSpot spot = placedSpot(fire, {&layout, 1.1f, true});
  EXPECT_EQ(spot.corner, Vec2(0, 0));
  EXPECT_NEAR(spot.opacity, 0.5f, 1e-6f);
}

}  // namespace
