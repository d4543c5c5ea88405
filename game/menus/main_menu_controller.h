// MainMenuController: the main menu. For now the flag the gameplay scene sets when the player goes on
// to the next level (read by the next menu opening), and what the menu's panels call back: the click
// hook, the coin labels and the main menu panel. Depends on engine core/ui and the saved keys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"

namespace game {

class MainMenuController : public engine::Component {
 public:
  static inline bool fromGameplay = false;
  static inline engine::Ref<MainMenuController> instance;

  engine::Ref<engine::GameObject> MainMenuPanel;
  std::vector<engine::Ref<engine::Text>> TotalCashTexts;

  void onEnable() override { instance = this; }

  /// The click hook every menu press calls; the click sound is not wired yet.
  void ClickEffect() {}
  /// Writes "TotalCash" into every coin label.
  void UpdateCashTexts() {
    for (const engine::Ref<engine::Text>& label : TotalCashTexts)
      if (label) label->setText(std::to_string(keys::TotalCash.get()));
  }
};

}  // namespace game
