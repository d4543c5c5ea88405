// The secondary home screen: start-up volumes, the play/settings/exit switches and their adverts.
#include "game/secondary/main_menu.h"

#include "game/audio/audio_settings.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/scene_objects.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/link_settings.h"
#include "game/services/remote_config.h"
#include "game/services/showappopen.h"

namespace game {
namespace {

// Runs the home screen's buttons by switching panels and asking for adverts. Play is the only
// switch that takes time: it raises the overlay at once, and a coroutine later swaps the overlay
// and home panel for the gun shop and its display. The settings and exit switches happen
// immediately. An interstitial is requested only when its remote flag is on and an AdsManager
// instance exists.
void interstitialIfFlagged(std::string_view flag) {
  if (RemoteConfig::getBool(flag) && AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
}

}  // namespace

void MainMenu::start() {
  engine::Time::setTimeScale(1.0f);
  applyMenuStartVolumes();
}

void MainMenu::PlayButton() {
  show(MyLoading, true);
  // The handler does not wait for the coroutine, so the event and advert request go out while the
  // overlay is still up.
  startCoroutine(PlayButtonLoading());
  analytics().logEvent("Star_btn_click", "Home", "Start_Button");
  interstitialIfFlagged(remote_keys::kMainMenuPlay);
}

engine::Task MainMenu::PlayButtonLoading() {
  // Real time keeps this wait independent of the time scale.
  co_await engine::WaitForSecondsRealtime(kPlayLoadingSeconds);
  show(MyLoading, false);
  show(MainMenuPanel, false);
  show(GunsSelection, true);
  show(GunSpawnPoint, true);
}

void MainMenu::Exit(bool check) {
  show(ExitPanel, check);
  interstitialIfFlagged(remote_keys::kExit);
}

void MainMenu::Setting() {
  show(SettingPanel, true);
  show(MainMnu, false);
  interstitialIfFlagged(remote_keys::kSettings);
}

void MainMenu::OpenPanel(const engine::Ref<engine::GameObject>& gb) { show(gb, true); }

void MainMenu::ClosePanel(const engine::Ref<engine::GameObject>& gb) { show(gb, false); }

void MainMenu::OpenURL(const std::string& URL) { openWebAddress(URL); }

void MainMenu::ButtonSound() { MainMenuSound::playSceneClick(); }

void MainMenu::playAppopen() { askForAppOpenWhenOnline(); }

}  // namespace game
