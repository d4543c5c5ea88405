// The secondary level screen: the level grid with its locks, back, and the loading screen.
#include "game/secondary/level_screen.h"

#include <string>

#include "game/core/loading_screens.h"
#include "game/core/scene_objects.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/secondary_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using namespace game::ui;

// Lays out the level panel and the loading screen and connects them to LevelSelection.
// buildLevelScreen puts that component on the panel, fills its Levels list one button at a time
// and then hands it the loading screen. A tap on a button passes its zero-based index to
// SelectLevels, which decides whether the level is open and which scene loads.
const Vec2 kLevelButton{240, 180};
constexpr int kColumns = 5;
constexpr float kStepX = 280, kStepY = 220;

void levelButton(GameObject& panel, LevelSelection& levels, int index) {
  engine::Button& b = button("Level" + std::to_string(index + 1), panel.transform(), std::to_string(index + 1),
                             kLevelButton, kBlueButton);
  // Index 7 gives column 2 and row 1, so the button sits at x 0, y -160; index 0 lands at x -560,
  // y 60.
  const int column = index % kColumns, row = index / kColumns;
  pin(b, kCentre, {(static_cast<float>(column) - 2.0f) * kStepX, 60 - static_cast<float>(row) * kStepY}, kLevelButton);
  secondary_ui::lockMark(b, "LOCKED").setActive(false);
  // SelectLevels plays the click itself.
  secondary_ui::onTap(b, [l = Ref<LevelSelection>(&levels), index] { l->SelectLevels(index); });
  // The position in Levels is the level number that onEnable tests for locks, so buttons must be
  // added in index order.
  levels.Levels.emplace_back(&b.gameObject());
}

GameObject& buildLoadingScreen(engine::Transform& canvas) {
  GameObject& loading = panel("LoadingScreen", canvas, {0.0f, 0.0f, 0.0f, 0.95f});
  // Only a starting value: SelectLevels overwrites it before it shows this screen.
  loading.addComponent<Loading>().scen_index = 1;
  pin(label("Text", loading.transform(), "LOADING...", 72, {900, 120}, TextAnchor::MiddleCenter, true), kCentre,
      {0, 0}, {900, 120});
  return loading;
}

}  // namespace

LevelSelection& buildLevelScreen(engine::Transform& canvas, GameObject& modePanel) {
  GameObject& p = panel("LevelSelection", canvas, {0.02f, 0.04f, 0.08f, 0.92f});
  LevelSelection& levels = p.addComponent<LevelSelection>();
  secondary_ui::title(p.transform(), "SELECT LEVEL");
  secondary_ui::onTapWithClick(secondary_ui::backButton(p.transform()),
                               [panel = Ref<GameObject>(&p), mode = Ref<GameObject>(&modePanel)] {
                                 show(mode, true);
                                 show(panel, false);
                               });
  for (int i = 0; i < kSecondaryLevels; ++i) levelButton(p, levels, i);
  levels.LoadingScreen = &buildLoadingScreen(canvas);
  return levels;
}

}  // namespace game
