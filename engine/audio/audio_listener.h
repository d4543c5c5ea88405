// AudioListener: marks the object the player hears from (the camera carries one). The device's
// listener follows the most recently enabled one each frame.
// Depends on engine/core and the AudioSystem.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
