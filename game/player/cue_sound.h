// CueSound: plays its clip once each time its object is shown (a glass impact appearing, a hit
// marker flashing) on the AudioSource of its object, while "Sound" is on. `addCueSound` gives an
// object both. Depends on engine core and audio and the saved keys.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace game {

class CueSound : public engine::Component {
 public:
  explicit CueSound(engine::AudioClipPtr clip) : clip_(std::move(clip)) {}
  const engine::AudioClipPtr& clip() const { return clip_; }
  void onEnable() override;

 private:
  engine::AudioClipPtr clip_;
};

/// A silent-until-shown AudioSource (heard from the object when `spatial`, else at the listener)
/// and a CueSound with `clip`, added to `on`.
CueSound& addCueSound(engine::GameObject& on, engine::AudioClipPtr clip, bool spatial);

}  // namespace game
