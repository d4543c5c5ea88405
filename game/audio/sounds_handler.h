// SoundsHandler: holds the door clips for whoever opens doors, reached through its static instance.
// Depends on engine audio clips and engine core.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace game {

class SoundsHandler : public engine::Component {
 public:
  static inline engine::Ref<SoundsHandler> instance;  // the enabled one

  engine::AudioClipPtr DoorOpenClip;
  engine::AudioClipPtr DoorCloseClip;

  void onEnable() override { instance = this; }
};

}  // namespace game
