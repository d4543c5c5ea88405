// Exitmenu: the exit dialog's buttons of the secondary menu screens. Depends on engine core and
// the platform layer (quit) and MainMenuSound.
#pragma once

#include "engine/core/engine.h"

namespace game {

class Exitmenu : public engine::Component {
 public:
  void GameExit();
  void BtnSound();
};

}  // namespace game
