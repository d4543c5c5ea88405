// Splash: the splash screen. It asks for the app-open advert, shows the privacy-policy panel until
// the player accepts it once (only the presence of "PrivacyChecked" counts, whatever its value) and
// then loads "MainMenu" after 7 s of scaled time behind its loading screen.
// Depends on engine core and the ads manager (with its app-open placement rule).
#pragma once

#include "engine/core/engine.h"

namespace game {

class Splash : public engine::Component {
 public:
  static constexpr float kMainMenuDelaySeconds = 7.0f;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> PrivacypolicyPanel;
  engine::Ref<engine::GameObject> LoadingScreen;

  void start() override;
  /// The privacy panel's OK button: records the acceptance and goes on to the main menu.
  void OK();
  /// Shows the app-open advert when the device is online and the ad service exists.
  void playAppopen();

 private:
  void goToMainMenu();
  engine::Task LoadNextScene();

  bool leaving_ = false;
};

}  // namespace game
