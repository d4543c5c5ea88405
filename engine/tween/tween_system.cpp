#include "engine/tween/tween_system.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), random_(engine.config().seed) {}

void TweenSystem::lateFrame(float dt) {
  const float realDt = engine_.clock().unscaledDeltaTime;
  running_ = true;
  // Index loop: a completion callback may add tweens (they wait in added_) or kill some.
  for (size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->step(tweens_[i]->realTime() ? realDt : dt);
  running_ = false;
  sweep();
}

Tween& TweenSystem::add(std::unique_ptr<Tween> tween) {
  Transform* target = tween->target();
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->isActive() && t->kind() == tween->kind() && t->target() == target) {
        t->replaced(*target);
        t->done_ = true;
      }
  tween->begin(*target, random_);
  Tween& ref = *tween;
  (running_ ? added_ : tweens_).push_back(std::move(tween));
  return ref;
}

void TweenSystem::killTweensOf(const Transform& target, bool complete) {
  // Gathered first: a completion callback may add tweens, which moves the lists' storage. The tweens
  // themselves stay put until the next sweep.
  std::vector<Tween*> matching;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->target() == &target) matching.push_back(t.get());
  for (Tween* t : matching) t->kill(complete);
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](auto& t) { return t->isActive(); }));
  return n;
}

void TweenSystem::sweep() {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->isActive(); }),
                tweens_.end());
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

}  // namespace engine
