// The build-index loading screens. Depends on engine core/ui, the saved keys and scene flow helpers.
#include "game/core/loading_screens.h"

#include <string>

#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"

namespace game {

void Loading::start() { scenes::startLoad(scen_index, true); }

// The load is kept because its activation is held until LoadScene releases it.
void Loading::StartLoadin() { operation = scenes::startLoad(keys::Mode_no.get(), false); }

void Loading::LoadScene() {
  // Null before StartLoadin has run or when its build index was refused; the call then does
  // nothing.
  if (operation) operation->allowSceneActivation = true;
}

void LoadScene::StartLoading() {
  LoadingScreen->setActive(true);
  if (auto load = scenes::startLoad(scenes::MainMenuBuildIndex, true)) startCoroutine(showProgress(std::move(load)));
}

// Holding the shared_ptr by value keeps the load alive while the coroutine is suspended between
// frames.
engine::Task LoadScene::showProgress(std::shared_ptr<engine::AsyncLoad> load) {
  while (!load->isDone()) {
    ProgressbarSlider->setValue(load->progress());
    // The cast drops the fraction: 0.456 shows as "45%".
    progressText->setText(std::to_string(static_cast<int>(load->progress() * 100.0f)) + "%");
    co_await engine::nextFrame();
  }
}

}  // namespace game
