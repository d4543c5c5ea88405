// The main menu's panel switches, start-up panel rules, coin labels and the two toggles.
#include "game/core/scene_objects.h"
#include "game/menus/main_menu_controller.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/audio/audio_settings.h"
#include "game/core/saved_keys.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/link_settings.h"
#include "game/services/remote_config.h"
#include "game/settings/touch_layout_editor.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

// The highest open level of the stored mode ("LevelsUnlocked2" for mode 2).
int unlockedInCurrentMode() { return keys::LevelsUnlocked.get(keys::ModeSelected.get()); }

/// A level count above which a return from gameplay ends on the main menu panel.
constexpr int kLevelsBeforeMainMenuReturn = 15;

}  // namespace

void MainMenuController::awake() { RemoteConfig::fetch(); }

// Runs at each enabling, so it rebuilds what it needs instead of adding to it. The audio sources
// are gathered before CheckToggleMusic, which plays or stops the first of them.
void MainMenuController::onEnable() {
  instance = this;
  timedSwitchPending_ = false;  // a timed switch stops for good while its object is inactive
  // Without the clear, a second enabling would append the same sources again. Positions matter
  // here: index 0 is the music, index 1 plays the menu click.
  thisSources.clear();
  for (engine::AudioSource* source : gameObject().getComponents<engine::AudioSource>()) thisSources.emplace_back(source);
  UpdateCashTexts();
  CheckToggleSound();
  CheckToggleMusic();
  if (!fromGameplay) return;
  show(MainMenuPanel, false);
  show(LevelSelectionPanel, false);
  // Both panels were just hidden, so a ShowModePanel of 1 leaves them that way; any other value
  // reopens level selection.
  if (keys::ShowModePanel.get() != 1) show(LevelSelectionPanel, true);
  fromGameplay = false;
}

void MainMenuController::start() {
  UpdateCashTexts();
  // The comparison is strict: with 15 levels open the panels stay as they are, with 16 the main
  // menu replaces level selection.
  if (unlockedInCurrentMode() > kLevelsBeforeMainMenuReturn) {
    show(MainMenuPanel, true);
    show(LevelSelectionPanel, false);
    fromGameplay = false;
  }
  if (keys::FromGamePlayHome.get() == 1) {
    show(MainMenuPanel, true);
    show(LevelSelectionPanel, false);
  }
}

void MainMenuController::update() {
  // Under the overlay a back press would switch panels that its timed switch then switches again;
  // the touch layout editor takes the back key for itself.
  if (engine::Input::backPressed() && !showing(LoadingScreen) && !touchLayoutEditorShowing()) BackBtnAction();
}

void MainMenuController::MainMenuBtnAction(const std::string& name) {
  if (name == "start") {
    show(MainMenuPanel, false);
    show(Character, true);
  } else if (name == "Settings") {
    show(SettingsPanel, true);
    show(MainMenuPanel, false);
  } else if (name == "exit") {
    show(MainMenuPanel, false);
    show(ExitPanel, true);
  } else if (name == "more" || name == "openURL") {
    openWebAddress(MoreGamesURL);
  } else if (name == "rate") {
    openWebAddress(RateUsURL);
  } else if (name == "policy") {
    openWebAddress(PrivacyPolicyURL);
  } else if (name == "ModeBack") {
    // Shows the character screen and hides nothing, so the caller has to close the mode panel
    // itself.
    show(Character, true);
  }
}

void MainMenuController::ExitBtnAction(const std::string& name) {
  if (name == "yes") {
    if (engine::Platform* platform = engine::Platform::instance()) platform->quit();
  } else if (name == "no") {
    show(ExitPanel, false);
    show(MainMenuPanel, true);
  }
}

// These are separate checks rather than an else chain, so their order decides how far one press
// goes. Each check that opens a panel comes after that panel's own check: level selection opens
// the gun shop once the gun shop check has passed, and settings opens the main menu once its check
// has passed. Moved earlier, either would step back two screens in one press, for example from
// settings straight to the exit dialog.
void MainMenuController::BackBtnAction() {
  if (showing(MainMenuPanel)) {
    show(MainMenuPanel, false);
    show(ExitPanel, true);
  }
  if (showing(GunsSelectionPanel)) {
    show(GunsSelectionPanel, false);
    show(guns, false);
    show(Character, true);
  }
  if (showing(LevelSelectionPanel)) {
    show(GunsSelectionPanel, true);
    show(guns, true);
    // The play button sits inside the level panel but is switched off separately, so reopening the
    // panel does not bring it back on its own.
    show(LevelSelectionNextButton, false);
    show(LevelSelectionPanel, false);
    showInterstitial();
  }
  if (showing(SettingsPanel)) {
    show(SettingsPanel, false);
    show(MainMenuPanel, true);
  }
}

void MainMenuController::Mode_to_GunSelection() { show(GunsSelectionPanel, true); }

void MainMenuController::GunSelectionBtnAction(const std::string& name) {
  if (name == "start") {
    show(GunsSelectionPanel, false);
    show(LevelSelectionPanel, true);
    show(guns, false);
    showInterstitial();
  }
  analytics().logEvent("Character_btn_click", "Character_Selection", "Select_Character");
}

void MainMenuController::ModeSelectionBtnAction(const std::string& name) {
  if (name == "gun") show(LevelSelectionPanel, true);
}

void MainMenuController::ModeToLevels() {
  if (timedSwitchPending_) return;
  // Raised before the coroutine starts, and lowered by MovedOnlevelScreen after its wait or by
  // onEnable if the object was disabled meanwhile.
  timedSwitchPending_ = true;
  show(LoadingScreen, true);
  startCoroutine(MovedOnlevelScreen());
}

void MainMenuController::WeaponSelectionToBack() {
  if (RemoteConfig::getBool(remote_keys::kGunSelectionBack)) showInterstitial();
}

void MainMenuController::WeaponSelectionToBackfun() {
  if (timedSwitchPending_) return;
  timedSwitchPending_ = true;
  show(LoadingScreen, true);
  // The gun display goes at once, while the shop panel stays under the overlay until gunBackLoad
  // switches it off.
  show(guns, false);
  startCoroutine(gunBackLoad());
}

void MainMenuController::SoundToggleFunction() {
  flipSwitch(keys::Sound);
  // The check reads the saved switch again, so it has to follow the flip.
  CheckToggleSound();
}

void MainMenuController::MusicToggleFunction() {
  flipSwitch(keys::Music);
  CheckToggleMusic();
}

void MainMenuController::ClickEffect() {
  if (Click && thisSources.size() > 1 && thisSources[1] && soundSwitchOn()) thisSources[1]->playOneShot(Click);
}

void MainMenuController::UpdateCashTexts() {
  const std::string total = std::to_string(keys::TotalCash.get());
  for (const engine::Ref<engine::Text>& label : TotalCashTexts)
    if (label) label->setText(total);
}

void MainMenuController::ActiveArea(const ObjectRef& Activebutton) {
  for (const ObjectRef& mark : SettingTopButtons) show(mark, false);
  // Shown last because the chosen mark may be in the list just hidden; the other way round it
  // would vanish.
  show(Activebutton, true);
}

void MainMenuController::ActivePAnels(const ObjectRef& ActivePanels) {
  // The size test covers shorter lists: with two panels the loop ends after both, with five the
  // last two are left untouched.
  for (size_t i = 0; i < 3 && i < SettingPanels.size(); ++i) show(SettingPanels[i], false);
  show(ActivePanels, true);
}

void MainMenuController::CheckToggleSound() { showSwitch(SoundToggle[0], SoundToggle[1], soundSwitchOn()); }

void MainMenuController::CheckToggleMusic() {
  const bool on = musicSwitchOn();
  showSwitch(MusicToggle[0], MusicToggle[1], on);
  // The toggle pictures are already right by now, so a menu without a music source still shows the
  // setting.
  if (thisSources.empty() || !thisSources[0]) return;
  // The isPlaying test keeps a running track from being started again when the menu is enabled
  // anew.
  if (on && !thisSources[0]->isPlaying()) thisSources[0]->play();
  if (!on) thisSources[0]->stop();
}

void MainMenuController::showInterstitial() {
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstialAds();
}

engine::Task MainMenuController::gunBackLoad() {
  co_await engine::WaitForSeconds(kLoadingOverlaySeconds);
  // Lowered once the wait is over, so a new timed switch can start from here on.
  timedSwitchPending_ = false;
  show(LoadingScreen, false);
  show(MainMenuPanel, true);
  show(GunsSelectionPanel, false);
}

engine::Task MainMenuController::MovedOnlevelScreen() {
  co_await engine::WaitForSeconds(kLoadingOverlaySeconds);
  timedSwitchPending_ = false;
  show(LoadingScreen, false);
  show(LevelSelectionPanel, true);
  show(Modepenal, false);
}

}  // namespace game
