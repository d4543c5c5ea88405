// MainMenu: the home screen of the secondary menu screens. Before the first frame it runs the
// clock at normal speed and sets the menu's start-up volumes; its buttons go on to the gun shop
// (behind a 3.5 s loading overlay of real time), the settings and the exit dialog, each with its
// flagged interstitial, and it hosts the app-open advert call. Panels switch by showing the next
// one and hiding its own. Depends on engine core, the audio settings, MainMenuSound, the ad service,
// remote flags, analytics and the web-address opener.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  /// Real seconds the loading overlay of the play button shows before the gun shop.
  static constexpr float kPlayLoadingSeconds = 3.5f;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> GunsSelection;  // the gun shop panel
  engine::Ref<engine::GameObject> MainMenuPanel;  // hidden on play
  engine::Ref<engine::GameObject> MainMnu;        // hidden on settings
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> GunSpawnPoint;  // the gun display shown with the shop
  engine::Ref<engine::GameObject> MyLoading;      // the play button's loading overlay

  void start() override;

  void PlayButton();
  /// Shows the exit dialog when `check` is true and hides it otherwise.
  void Exit(bool check);
  void Setting();
  void OpenPanel(const engine::Ref<engine::GameObject>& gb);
  void ClosePanel(const engine::Ref<engine::GameObject>& gb);
  void OpenURL(const std::string& URL);
  void ButtonSound();
  /// The app-open advert, while the device is online and the ad service exists.
  void playAppopen();

 private:
  engine::Task PlayButtonLoading();
};

}  // namespace game
