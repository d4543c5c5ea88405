// CappedEffects: keeps at most a fixed number of spawned effects (casings, impact marks) standing at
// once. Admitting one more than the limit destroys the oldest, so a long fight never piles up
// objects; an effect that went on its own (its lifetime ran out, the scene changed) frees its place.
// Depends on engine/core.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/engine.h"

namespace game {

class CappedEffects {
 public:
  explicit CappedEffects(size_t limit) : limit_(limit) {}

  /// Counts `effect` (once, when it is spawned) as the newest, then destroys the oldest standing
  /// effects until no more than the limit stand.
  void admit(engine::GameObject& effect);
  /// Effects admitted that are neither gone nor going.
  size_t standing();
  size_t limit() const { return limit_; }

 private:
  void forgetGone();

  size_t limit_;
  std::deque<engine::Ref<engine::GameObject>> effects_;  // oldest first
};

}  // namespace game
