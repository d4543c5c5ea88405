// LoadMainMenu: sits on the screen shown after a level. After the last level of a mode it shows the
// NewNext button in place of the usual next-level button and records the mode as finished: 29 more
// open levels for the selected mode (a count above 28 opens the next mode) and "ShowModePanel" = 1 so
// the main menu does not reopen the level selection. It adds again at every enable, as the screen is
// shown again. Depends on engine core and the saved keys.
#pragma once

#include "engine/core/engine.h"

namespace game {

class LoadMainMenu : public engine::Component {
 public:
  static constexpr int kLastLevel = 29;  // the 30th level of a mode, 0-based

  // Set by the scene builder.
  engine::Ref<engine::GameObject> NewNext;

  void onEnable() override;
};

}  // namespace game
