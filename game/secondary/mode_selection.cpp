// The secondary mode screen: progress bars, the mode pick and its scene, back.
#include "game/secondary/mode_selection.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/core/scene_objects.h"
#include "game/services/analytics.h"

namespace game {
namespace {

void setProgress(const engine::Ref<engine::UiImage>& bar, const engine::Ref<engine::Text>& label, float share) {
  const int percent = static_cast<int>(std::clamp(share, 0.0f, 1.0f) * 100.0f);
  if (label) label->setText(fmt::format("{:02d}%", percent));
  if (bar) bar->setFillAmount(share);
}

}  // namespace

void ModeSelection::onEnable() {
  for (int m = 0; m < kModes; ++m) {
    setProgress(ModesImageProgress[static_cast<size_t>(m)], ModesTextProgress[static_cast<size_t>(m)], 0.0f);
    startCoroutine(progressShower(m));
  }
  show(cf_Canvas, true);
}

void ModeSelection::onDisable() {
  if (showing(cf_Canvas)) show(cf_Canvas, false);
}

engine::Task ModeSelection::progressShower(int mode) {
  const int total = TotalLevelsinModes[static_cast<size_t>(mode)];
  if (total <= 0) {  // a level count of 0 would divide by zero
    engine::logWarning("MENU: mode {} has a level count of {}; its progress is not shown", mode, total);
    co_return;
  }
  const float target = static_cast<float>(keys::LevelsUnlocked.getOr(mode, 1) - 1) / static_cast<float>(total);
  for (float shown = 0.0f; shown < target; shown += engine::Time::deltaTime()) {
    co_await engine::nextFrame();
    setProgress(ModesImageProgress[static_cast<size_t>(mode)], ModesTextProgress[static_cast<size_t>(mode)], shown);
  }
}

void ModeSelection::SelectMode(int mode) {
  if (mode < 0 || mode >= kModes) {
    engine::logWarning("MENU: there is no mode {}; the selection is kept", mode);
    return;
  }
  keys::ModeSelected.set(mode);
  keys::Mode_no.set(mode == kTrainMode ? kTrainSceneIndex : scenes::MainMenuBuildIndex);
  show(LevelSelection, true);
  gameObject().setActive(false);
  analytics().customEvent("Mode No", {{"Mode Select by User", mode}});
}

void ModeSelection::BackButton() {
  show(GunSelection, true);
  gameObject().setActive(false);
}

void ModeSelection::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
