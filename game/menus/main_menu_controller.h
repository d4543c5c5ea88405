// MainMenuController: the main menu scene's hub, on the object that carries the menu's canvas. It
// owns the menu's panels (main menu, character selection, mode selection, gun shop with its 3D gun
// display, level selection, settings, exit dialog, loading overlay) and switches between them on the
// commands the buttons send, decides which panel shows when the scene opens (first run or a return
// from gameplay), keeps every coin label in step with "TotalCash" and owns the sound and music
// toggles. The selection screens reach it through `instance`. The hardware back key (Escape on
// desktop) is the back button of every panel, except while the loading overlay covers them.
// Depends on engine core/ui/audio/input, the saved keys, the audio settings, the ad service, remote
// flags and analytics.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

class MainMenuController : public engine::Component {
 public:
  /// Shown 7 s of scaled time before the timed panel switches complete.
  static constexpr float kLoadingOverlaySeconds = 7.0f;

  /// Set by gameplay when it goes on to the next level; the next menu opening consumes it.
  static inline bool fromGameplay = false;
  /// The controller of the current menu scene; set when enabled.
  static inline engine::Ref<MainMenuController> instance;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> GunsSelectionPanel;
  engine::Ref<engine::GameObject> LevelSelectionPanel;
  engine::Ref<engine::GameObject> Modepenal;
  engine::Ref<engine::GameObject> SettingsPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> DailyRewardPanel;
  engine::Ref<engine::GameObject> Character;
  engine::Ref<engine::GameObject> guns;
  std::array<engine::Ref<engine::GameObject>, 2> MusicToggle;  // [0] music off, [1] music on
  std::array<engine::Ref<engine::GameObject>, 2> SoundToggle;  // [0] effects off, [1] effects on
  std::string MoreGamesURL;
  std::string RateUsURL;
  std::string PrivacyPolicyURL;
  std::vector<engine::Ref<engine::Text>> TotalCashTexts;
  std::vector<engine::Ref<engine::GameObject>> SettingTopButtons;
  std::vector<engine::Ref<engine::GameObject>> SettingPanels;
  engine::Ref<engine::GameObject> LevelSelectionNextButton;
  engine::Ref<engine::GameObject> LoadingScreen;
  /// The menu click, played by `ClickEffect` on the controller's second audio source.
  engine::AudioClipPtr Click;

  void awake() override;
  void onEnable() override;
  void start() override;
  /// The hardware back key.
  void update() override;

  /// Main-menu commands: "start", "Settings", "exit", "more", "openURL", "rate", "policy",
  /// "ModeBack"; any other name does nothing.
  void MainMenuBtnAction(const std::string& name);
  /// Exit dialog: "yes" quits, "no" returns to the main menu.
  void ExitBtnAction(const std::string& name);
  /// The back button of every panel: each check runs on the panels as they stand at that moment.
  void BackBtnAction();
  void Mode_to_GunSelection();
  /// "start" moves on to level selection (with an interstitial); every name logs the button click.
  void GunSelectionBtnAction(const std::string& name);
  /// "gun" shows level selection; any other name does nothing.
  void ModeSelectionBtnAction(const std::string& name);
  /// From the mode panel to level selection behind the 7-second overlay; ignored while a timed
  /// switch is already under way (a second press must not queue a second switch).
  void ModeToLevels();
  /// The gun shop back button's interstitial placement; changes no panel.
  void WeaponSelectionToBack();
  /// From the gun shop back to the main menu behind the 7-second overlay; ignored while a timed
  /// switch is already under way.
  void WeaponSelectionToBackfun();
  void SoundToggleFunction();
  void MusicToggleFunction();
  /// The click every menu press plays, while "Sound" is 1.
  void ClickEffect();
  /// Writes "TotalCash" into every coin label.
  void UpdateCashTexts();
  /// Settings tabs: hides every tab highlight, then shows `Activebutton`.
  void ActiveArea(const engine::Ref<engine::GameObject>& Activebutton);
  /// Settings sub-panels: hides the first three, then shows `ActivePanels`.
  void ActivePAnels(const engine::Ref<engine::GameObject>& ActivePanels);

 private:
  void CheckToggleSound();
  void CheckToggleMusic();
  void showInterstitial();
  engine::Task gunBackLoad();
  engine::Task MovedOnlevelScreen();

  std::vector<engine::Ref<engine::AudioSource>> thisSources;
  bool timedSwitchPending_ = false;
};

}  // namespace game
