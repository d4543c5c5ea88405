// The level loading screen. Depends on engine core/ui and the scene flow helpers.
#include "game/core/loading_level_controller.h"

#include <algorithm>

#include "game/core/scene_flow.h"

namespace game {

namespace {
constexpr float kHeldProgress = 0.9f;  // where the engine holds a load that may not activate yet
}  // namespace

float LoadingLevelController::barValue(float progress) {
  return std::clamp(progress / kHeldProgress, 0.0f, 1.0f);
}

void LoadingLevelController::start() {
  instance = this;
  TabToContinueBtn->setActive(false);
}

void LoadingLevelController::LoadLevel(std::string name) { startCoroutine(WaitLoaing(std::move(name))); }

engine::Task LoadingLevelController::WaitLoaing(std::string name) {
  LoadingImage->setActive(true);
  operations = scenes::startLoad(name, false);
  if (!operations) co_return;
  while (!operations->isDone()) {
    const float p = barValue(operations->progress());
    LoadingSlider->setValue(p);
    if (p >= kShowContinueAt && !continuing_) {
      TabToContinueBtn->setActive(true);
      continuing_ = true;
      startCoroutine(TapToContinue());
    }
    co_await engine::nextFrame();
  }
}

engine::Task LoadingLevelController::TapToContinue() {
  co_await engine::WaitForSeconds(kContinueSeconds);
  operations->allowSceneActivation = true;
}

}  // namespace game
