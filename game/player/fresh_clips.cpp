/*
 * Picks clips at random without immediate repeats by keeping the last pick in slot 0 of a shared
 * list.
 */
#include "game/player/fresh_clips.h"

#include <utility>

namespace game {

FreshClips::FreshClips(std::vector<engine::AudioClipPtr> clips)
    : clips_(std::make_shared<std::vector<engine::AudioClipPtr>>(std::move(clips))) {}

engine::AudioClipPtr FreshClips::pick(engine::Random& random) {
  // A single clip could only repeat itself, so it gives null too.
  if (!clips_ || clips_->size() < 2) return nullptr;
  std::vector<engine::AudioClipPtr>& list = *clips_;
  // Starting at 1 leaves out slot 0, so the very first pick is never the clip listed first.
  const size_t a = static_cast<size_t>(random.range(1, static_cast<int>(list.size())));
  std::swap(list[0], list[a]);
  return list[0];
}

const std::vector<engine::AudioClipPtr>& FreshClips::clips() const {
  static const std::vector<engine::AudioClipPtr> none;
  return clips_ ? *clips_ : none;
}

}  // namespace game
