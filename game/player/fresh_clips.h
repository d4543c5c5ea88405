// FreshClips: sound clips picked at random so that no pick repeats the one before (blasts, cries).
// Slot 0 holds the clip played last; a pick takes one of the others uniformly and swaps it into
// slot 0. Copies share one list, so every object given the same FreshClips — every explosion
// spawned from one template — remembers what the one before it played. Depends on engine/core
// (Random) and engine/audio (clips).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

namespace game {

class FreshClips {
 public:
  FreshClips() = default;
  explicit FreshClips(std::vector<engine::AudioClipPtr> clips);

  /// A clip other than the last one picked, which it then becomes; null with fewer than two clips.
  engine::AudioClipPtr pick(engine::Random& random);
  /// The clips in their current order ([0] the last picked); empty when none were given.
  const std::vector<engine::AudioClipPtr>& clips() const;

 private:
  std::shared_ptr<std::vector<engine::AudioClipPtr>> clips_;
};

}  // namespace game
