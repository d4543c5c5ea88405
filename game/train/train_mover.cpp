/*
 * Advances the train by speed and frame time, then derives its sideways position and heading from
 * the distance run. Each update moves first, then settles the track at partings just reached, then
 * places the object, which needs that choice. The partings must be in ascending order, since the
 * settled tracks match them by index.
 */
#include "game/train/train_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/train/swtich_controller.h"

namespace game {
namespace {

constexpr float kEase = 0.3f;  // share of a junction spent swinging out, and again swinging back
constexpr float kRadToDeg = 57.2957795f;

// The slope is zero at both ends, so the train enters and leaves a swing without a jump in
// heading.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// The track the switch table has set: the right one only when its collider is the active one.
TrackSide setTrack() {
  const SwtichController* switches = SwtichController::instance.get();
  if (!switches || !switches->Right_Collider || !switches->Right_Collider->activeSelf()) return TrackSide::Left;
  const bool leftToo = switches->Left_Collider && switches->Left_Collider->activeSelf();
  return leftToo ? TrackSide::Left : TrackSide::Right;
}

}  // namespace

float TrainMover::swing(float u) {
  if (u <= 0.0f || u >= 1.0f) return 0.0f;
  // At u = 0.15 the first term is smooth(0.5) = 0.5, so the train is half way out; from 0.3 to 0.7
  // both terms are 1.
  return std::min(smooth(u / kEase), smooth((1.0f - u) / kEase));
}

void TrainMover::start() {
  origin_ = transform().position();
  place();
}

void TrainMover::update() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f || stopped()) return;
  // Clamped so braking cannot reverse the train. From 9 m/s at rate 5 it stands after about 1.8 s.
  if (braking_) velocity_ = std::max(0.0f, velocity_ - brakeRate * dt);
  distance_ += velocity_ * dt;
  settleTracks();
  place();
}

void TrainMover::Depart() {
  if (departed_) return;
  departed_ = true;
  velocity_ = speed;
}

void TrainMover::Stop() {
  departed_ = true;  // a stopped train stays stopped
  velocity_ = 0.0f;
  braking_ = false;
}

std::optional<TrackSide> TrainMover::trackTaken(size_t index) const {
  if (index >= taken_.size()) return std::nullopt;
  return taken_[index];
}

// Loops because one long frame may pass several partings. A settled track is not revisited, so
// later switch changes do not move the train across.
void TrainMover::settleTracks() {
  while (taken_.size() < partings.size() && distance_ >= partings[taken_.size()]) taken_.push_back(setTrack());
}

// Only settled junctions count, so the look-ahead in place() reads 0 beyond a parting not yet
// reached.
float TrainMover::offsetAt(float d) const {
  for (size_t i = 0; i < taken_.size(); ++i) {
    const float u = (d - partings[i]) / kJunctionSpan;
    if (u > 0.0f && u < 1.0f) return (taken_[i] == TrackSide::Right ? 1.0f : -1.0f) * kJunctionOffset * swing(u);
  }
  return 0.0f;
}

void TrainMover::place() {
  const float x = offsetAt(distance_);
  constexpr float kLook = 0.5f;  // metres ahead for the heading
  const float heading = std::atan2(offsetAt(distance_ + kLook) - x, kLook) * kRadToDeg;
  transform().setPosition(origin_ + engine::Vec3{x, 0.0f, distance_});
  transform().setEulerAngles({0.0f, heading, 0.0f});
}

}  // namespace game
