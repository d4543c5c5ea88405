/*
 * Shows a mode's progress on its bar and label. countModeProgress works out the target share from
 * the saved unlock count, then hands a growing share to setModeProgress once a frame.
 */
#include "game/menus/mode_progress.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/saved_keys.h"

namespace game {

void setModeProgress(const engine::Ref<engine::UiImage>& bar, const engine::Ref<engine::Text>& label, float share) {
  // The label clamps for itself and the cast drops the fraction, so 0.999 reads 99%.
  const int percent = static_cast<int>(std::clamp(share, 0.0f, 1.0f) * 100.0f);
  if (label) label->setText(fmt::format("{:02d}%", percent));
  if (bar) bar->setFillAmount(share);
}

engine::Task countModeProgress(int mode, int levels, engine::Ref<engine::UiImage> bar, engine::Ref<engine::Text> label) {
  if (levels <= 0) {  // a level count of 0 would divide by zero
    engine::logWarning("MENU: mode {} has a level count of {}; its progress is not shown", mode, levels);
    co_return;
  }
  // With 6 unlocked of 10 levels the target is 0.5. The default of 1 gives 0, so the loop never
  // runs and the bar and label stay untouched.
  const float target = static_cast<float>(keys::LevelsUnlocked.getOr(mode, 1) - 1) / static_cast<float>(levels);
  for (float shown = 0.0f; shown < target; shown += engine::Time::deltaTime()) {
    co_await engine::nextFrame();
    setModeProgress(bar, label, shown);
  }
}

}  // namespace game
