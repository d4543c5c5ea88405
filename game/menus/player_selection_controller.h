// PlayerSelectionController: the character panel of the main menu ("Character"). It shows one
// soldier at a time (its 3D model, name, four stat bars and list highlight), marks a locked one with
// the lock, the price tag and the buy button, and buys it with coins in two steps: `Buy` opens the
// confirmation (or the not-enough-coins message), `BuyNow` pays and owns. Only owned characters are
// stored in "SelectedPlayer", and every entry shows the stored one.
// Depends on engine core/ui, the saved keys, the index guard and MainMenuController.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class PlayerSelectionController : public engine::Component {
 public:
  /// The controller of the panel last enabled.
  static inline engine::Ref<PlayerSelectionController> instance;

  // Set by the scene builder; the arrays are indexed by character and share one length.
  std::vector<engine::Ref<engine::GameObject>> Players;  // the 3D models, all under one container
  std::vector<engine::Ref<engine::Button>> PlayersBtns;
  std::vector<std::string> PlayersName;
  std::vector<int> PlayersPrice;
  engine::Ref<engine::UiImage> RangeSlider, DamageSlider, FireRateSlider, ScopeSlider;  // filled 0-1
  std::vector<float> Range, Damage, FireRate, Scope;                                     // 0-100
  engine::Ref<engine::GameObject> AreYouSurePanel;
  engine::Ref<engine::GameObject> NotEnoughPanel;
  engine::Ref<engine::GameObject> LockImage;
  engine::Ref<engine::GameObject> BuyBtn;
  engine::Ref<engine::Text> PlayerPriceText;  // its parent is the price tag
  engine::Ref<engine::Text> PlayerNameText;
  std::vector<engine::Ref<engine::GameObject>> HighLighters;

  /// Shows the stored character (an owned one: anything else falls back, with a warning).
  void onEnable() override;
  /// Hides the models.
  void onDisable() override;

  /// A list button: shows character `index`, and selects it when owned.
  void PlayersBtn(int index);
  /// The buy button: the confirmation with enough coins (the price or more), else the message.
  void Buy();
  /// The confirmation's yes: pays for and selects the character on show. Ignored while no
  /// confirmation is open; refused (nothing paid) when the coins no longer cover the price.
  void BuyNow();
  /// Closes either dialog and brings the models back.
  void OK();
  /// Shows the character on show as owned and selects it (it writes no unlock).
  void NewPlayerUnlockedCongo();

  /// The character on show.
  int shownCharacter() const { return pointer; }

 private:
  void showModel(int index);
  void showStats(int index);
  void showLocked(bool locked);
  void showModels(bool on);
  engine::GameObject* modelsContainer() const;
  bool isCharacter(int index) const { return index >= 0 && index < static_cast<int>(PlayersName.size()); }

  int pointer = 0;
};

}  // namespace game
