// The mode panel: lock opening from the saved progress, the progress animations and the mode pick.
#include "game/menus/chapter_selection_controller.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"

namespace game {
namespace {

void setProgress(const engine::Ref<engine::UiImage>& bar, const engine::Ref<engine::Text>& text, float share) {
  // The label counts whole percent with at least two digits ("05%", "100%"); the bar clamps itself.
  const int percent = static_cast<int>(std::min(share * 100.0f, 100.0f));
  if (text) text->setText(fmt::format("{:02d}%", percent));
  if (bar) bar->setFillAmount(share);
}

}  // namespace

void ChapterSelectionController::onEnable() {
  if (cf_Canvas) cf_Canvas->setActive(true);
  openLocks();
  restartProgress();
}

void ChapterSelectionController::start() { restartProgress(); }

void ChapterSelectionController::onDisable() {
  if (cf_Canvas && cf_Canvas->activeSelf()) cf_Canvas->setActive(false);
}

void ChapterSelectionController::openMode(const engine::Ref<engine::GameObject>& lock,
                                          const engine::Ref<engine::GameObject>& button) {
  if (lock) lock->setActive(false);
  if (engine::Button* b = button ? button->getComponent<engine::Button>() : nullptr) b->setInteractable(true);
}

void ChapterSelectionController::openLocks() {
  if (keys::LevelsUnlocked.get(0) >= kUnlockNextAt) {
    engine::logInfo("Unlock Mode 2");
    openMode(ModeTwoLock, ModeTwoBtn);
  }
  if (keys::LevelsUnlocked.get(1) >= kUnlockNextAt) {
    engine::logInfo("Unlock Mode 3");
    openMode(ModeTwoLock, ModeTwoBtn);
    openMode(ModeThreeLock, ModeThreeBtn);
  }
  if (keys::LevelsUnlocked.get(2) >= kUnlockNextAt) {
    engine::logInfo("Unlock Mode 4");
    openMode(ModeTwoLock, ModeTwoBtn);
    openMode(ModeThreeLock, ModeThreeBtn);
    openMode(ModeFourLock, ModeFourBtn);
  }
}

void ChapterSelectionController::restartProgress() {
  for (int m = 0; m < kModeCount; ++m) setProgress(ChapterImageProgress[m], ChapterTextProgress[m], 0.0f);
  for (int m = 0; m < kModeCount; ++m) startCoroutine(ChapterProgressShower(m));
}

engine::Task ChapterSelectionController::ChapterProgressShower(int index) {
  const int total = ChapterTotalEpisodes[static_cast<size_t>(index)];
  if (total <= 0) {  // a level count of 0 would divide by zero
    engine::logWarning("MENU: mode {} has a level count of {}; its progress is not shown", index, total);
    co_return;
  }
  const float target = static_cast<float>(keys::LevelsUnlocked.getOr(index, 1) - 1) / static_cast<float>(total);
  for (float shown = 0.0f; shown < target; shown += engine::Time::deltaTime()) {
    co_await engine::nextFrame();
    setProgress(ChapterImageProgress[static_cast<size_t>(index)], ChapterTextProgress[static_cast<size_t>(index)], shown);
  }
}

void ChapterSelectionController::ModeBtnAction(int index) {
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
  if (index < 0 || index >= kModeCount) {
    engine::logWarning("MENU: there is no mode {}; the selection is kept", index);
    return;
  }
  keys::ModeSelected.set(index);
  keys::SelectedMode.set(index);
}

}  // namespace game
