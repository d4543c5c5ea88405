// EpisodeSelectionController: the level selection panel of the main menu. It draws each level of the
// chosen mode open or locked from the saved progress ("LevelsUnlocked" + "ModeSelected"), records the
// level the player taps in "LevelNo", and starts the gameplay scene behind the 7-second loading
// overlay. The rewarded advert that opens the next level redraws the grid through `refresh()`.
//
// Each entry of `Levels` is a level button with at least three children: [0] the mark (selected
// highlight), [2] the lock overlay, whose child [0] is the next-to-unlock marker. The lock overlay
// must take the taps of a locked level itself, since EpisodeSelect does not check the lock.
// Depends on engine core/ui, the saved keys, MainMenuController, LoadingLevelController, the ad
// service, remote flags, analytics and RewardManager's level-list hook.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace game {

class EpisodeSelectionController : public engine::Component {
 public:
  /// Both play buttons wait this long behind their overlay.
  static constexpr float kOverlaySeconds = 7.0f;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> cf_Canvas;
  std::vector<engine::Ref<engine::GameObject>> Levels;
  engine::Ref<engine::Button> NextPlayButton;
  engine::Ref<engine::GameObject> NextBtnLoading;
  engine::Ref<engine::GameObject> modePanel;
  /// The current panel; set when enabled.
  static inline engine::Ref<EpisodeSelectionController> Instance;
  /// The "watch an advert to open the next level" button: shown only while a level is still locked.
  engine::Ref<engine::GameObject> nextLevelAdButton;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Redraws every level's lock from the stored progress of the stored mode.
  void refresh();
  /// The tap on level `index`: stores it in "LevelNo", marks only that level and logs it.
  void EpisodeSelect(int index);
  /// Play variant: an interstitial (flag "fps_int_ad_levelselection"), then `modePanel` after the
  /// panel's own 7 s overlay (real time).
  void newPlayButtonOnLevel();
  /// Play: the menu's loading overlay for 7 s of scaled time, then the gameplay scene through the
  /// loading screen, with an interstitial.
  void NextButton();

  /// The stored "ModeSelected", kept to a mode the game has (with a warning when it was not).
  static int currentMode();
  /// The highest open level of the stored mode, kept within the grid (a value above the last level
  /// opens them all; a negative one, which no play can store, reads as 0 with a warning).
  int openUpTo() const;

 private:
  engine::Task NextButtonLoading();
  engine::Task loadGamePlay();
  /// A stored "LevelNo" this mode has not opened (left from another mode, or edited) becomes its
  /// highest open level, so the play button never starts a locked level.
  void keepPlayableLevel() const;

  // Set while a play button's overlay runs, so a second press starts no second sequence.
  bool playStarted_ = false;
};

}  // namespace game
