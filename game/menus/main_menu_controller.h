// MainMenuController: the main menu. For now only the flag the gameplay scene sets when the player
// goes on to the next level, read by the next menu opening.
#pragma once

namespace game {

class MainMenuController {
 public:
  static inline bool fromGameplay = false;
};

}  // namespace game
