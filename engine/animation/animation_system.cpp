/*
 * Lays poses over objects late in the frame and lifts them off when the next frame begins. Drivers
 * register through their enable and disable hooks, and the list order decides how offsets stack.
 * Each driver remembers the base it found and the value it showed, so removal can tell whether
 * something else moved the object meanwhile.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/pose_driver.h"
#include "engine/core/game_object.h"

namespace engine {

void AnimationSystem::beginFrame() {
  // Reverse order matters when two drivers share an object: A takes 0 to 1, then B takes 1 to 3.
  // Undoing A first would find 3 instead of its own 1 and leave its offset behind.
  for (auto it = drivers_.rbegin(); it != drivers_.rend(); ++it)
    if (*it) (*it)->removePose();
}

void AnimationSystem::lateFrame(float) {
  const double now = engine_.clock().time;
  iterating_ = true;
  // Index loop: a pose function may switch drivers on (appended) or off (left as holes).
  for (size_t i = 0; i < drivers_.size(); ++i) {
    if (!drivers_[i]) continue;
    drivers_[i]->advance(now);
    // The slot is read again because advance may have disabled this driver and nulled it.
    if (drivers_[i]) drivers_[i]->applyPose();
  }
  iterating_ = false;
  if (holes_) {
    drivers_.erase(std::remove(drivers_.begin(), drivers_.end(), nullptr), drivers_.end());
    holes_ = false;
  }
}

void AnimationSystem::add(PoseDriver& d) {
  if (std::find(drivers_.begin(), drivers_.end(), &d) == drivers_.end()) drivers_.push_back(&d);
}

void AnimationSystem::remove(PoseDriver& d) {
  auto it = std::find(drivers_.begin(), drivers_.end(), &d);
  if (it == drivers_.end()) return;
  // Erasing here would shift the next driver into the current slot, and the index loop would skip
  // it.
  if (iterating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    drivers_.erase(it);
  }
}

void PoseDriver::onEnable() {
  if (auto* sys = gameObject().engine().system<AnimationSystem>()) sys->add(*this);
}

void PoseDriver::onDisable() {
  // The pose must come off now, because beginFrame no longer reaches a driver that has left the
  // list.
  removePose();
  if (auto* sys = gameObject().engine().system<AnimationSystem>()) sys->remove(*this);
}

double PoseDriver::clockNow() const { return gameObject().engine().clock().time; }

void PoseDriver::applyPose() {
  Pose p = currentPose();
  if (p.isRest()) return;
  Transform& t = transform();
  basePosition_ = t.localPosition();
  baseRotation_ = t.localRotation();
  t.setLocalPosition(basePosition_ + p.position);
  t.setLocalRotation(baseRotation_ * eulerToQuat(p.rotation));
  shownPosition_ = t.localPosition();  // read back: the transform normalises rotations
  shownRotation_ = t.localRotation();
  applied_ = true;
}

void PoseDriver::removePose() {
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  if (t.localPosition() == shownPosition_) t.setLocalPosition(basePosition_);
  if (t.localRotation() == shownRotation_) t.setLocalRotation(baseRotation_);
}

}  // namespace engine
