/*
 * Holds spawned effects in order of arrival and destroys from the front once the limit is passed.
 */
#include "game/player/capped_effects.h"

namespace game {

void CappedEffects::forgetGone() {
  std::erase_if(effects_, [](const engine::Ref<engine::GameObject>& e) { return !e || e->destroyRequested(); });
}

void CappedEffects::admit(engine::GameObject& effect) {
  // Effects already gone are dropped first, so they cannot push out one still standing.
  forgetGone();
  effects_.emplace_back(effect);
  while (effects_.size() > limit_) {
    engine::GameObject::destroy(*effects_.front());
    effects_.pop_front();
  }
}

size_t CappedEffects::standing() {
  forgetGone();
  return effects_.size();
}

}  // namespace game
