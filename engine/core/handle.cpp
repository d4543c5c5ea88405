/*
 * Hands out slot indices and recycles them first in, first out; releasing a slot bumps its
 * generation so that handles taken earlier no longer match.
 */
#include "engine/core/handle.h"

namespace engine::detail {

HandleTable& HandleTable::global() {
  static HandleTable table;
  return table;
}

uint32_t HandleTable::acquire(Object* target) {
  uint32_t index;
  if (free_.size() > kReuseDelay) {
    index = free_.front();
    free_.pop_front();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].target = target;
  return index;
}

void HandleTable::release(uint32_t index) {
  Slot& s = slots_[index];
  s.target = nullptr;
  // A generation that wraps to 0 would match the empty Ref, so 0 is skipped.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

}  // namespace engine::detail
