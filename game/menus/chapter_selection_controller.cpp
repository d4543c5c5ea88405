// The mode panel: lock opening from the saved progress, the progress animations and the mode pick.
#include "game/menus/chapter_selection_controller.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_progress.h"

namespace game {

// The saved progress is read again at each opening, so a mode earned since the last one has its
// lock opened now. The canvas may be unset; the other steps still run.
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

// Locks are only opened here, never closed, so the scene must start with them shut. The threshold
// is 29: a saved 29 for index 1 opens modes 2 and 3 even if index 0 holds 5.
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
  // Every bar is zeroed before the first coroutine starts, so no old value stays beside one
  // already counting.
  for (int m = 0; m < kModeCount; ++m) setModeProgress(ChapterImageProgress[m], ChapterTextProgress[m], 0.0f);
  for (int m = 0; m < kModeCount; ++m) startCoroutine(ChapterProgressShower(m));
}

// `index` goes unchecked into the arrays, so it must lie within 0 to kModeCount - 1.
engine::Task ChapterSelectionController::ChapterProgressShower(int index) {
  const size_t m = static_cast<size_t>(index);
  return countModeProgress(index, ChapterTotalEpisodes[m], ChapterImageProgress[m], ChapterTextProgress[m]);
}

void ChapterSelectionController::ModeBtnAction(int index) {
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
  // Tested before either key is written, so a bad index leaves both as they were.
  if (index < 0 || index >= kModeCount) {
    engine::logWarning("MENU: there is no mode {}; the selection is kept", index);
    return;
  }
  keys::ModeSelected.set(index);
  keys::SelectedMode.set(index);
}

}  // namespace game
