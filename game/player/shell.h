// shell: the casing a gun throws out after each shot or pump. It lives `waitTime` seconds, moves to
// the layer `desiredmask` designates (its lowest layer) on its first contact, and rings a landing
// sound when it hits something while that source is quiet. At most kMaxStanding casings stand at
// once: a new one removes the oldest. Sounds play only while "Sound" is 1. Depends on engine core,
// physics (contacts), audio and the saved keys.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "game/player/capped_effects.h"

namespace game {

class shell : public engine::Component {
 public:
  float waitTime = 2.0f;
  engine::Ref<engine::AudioSource> myAudioSource;
  std::vector<engine::AudioClipPtr> shellsounds;
  engine::LayerMask desiredmask = 0;  // none: the casing keeps its layer

  static constexpr size_t kMaxStanding = 32;
  /// Every casing of the running game, oldest first.
  static inline CappedEffects casings{kMaxStanding};

  void awake() override;
  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  void moveToDesiredLayer();
  void ring();
};

}  // namespace game
