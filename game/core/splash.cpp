// The splash screen. Depends on engine core, the saved keys, the scene names and ads.
#include "game/core/splash.h"

#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/services/ads_manager.h"
#include "game/services/showappopen.h"

namespace game {

void Splash::start() {
  if (AdsManager::Instance) AdsManager::Instance->ShowAdIfAvailable();
  if (keys::PrivacyChecked.has()) {
    goToMainMenu();
  } else {
    PrivacypolicyPanel->setActive(true);
  }
}

void Splash::OK() {
  keys::PrivacyChecked.set(1);
  goToMainMenu();
}

void Splash::playAppopen() { askForAppOpenWhenOnline(); }

void Splash::goToMainMenu() {
  PrivacypolicyPanel->setActive(false);
  LoadingScreen->setActive(true);
  // A second press of OK while the wait runs must not start a second wait.
  if (leaving_) return;
  leaving_ = true;
  startCoroutine(LoadNextScene());
}

engine::Task Splash::LoadNextScene() {
  co_await engine::WaitForSeconds(kMainMenuDelaySeconds);
  engine::Engine::current().scenes().load(scenes::MainMenu);
}

}  // namespace game
