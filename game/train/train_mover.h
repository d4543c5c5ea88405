// TrainMover: the train's run along the line. The line runs along +Z from the object's start; the
// train covers `speed` metres a second of game time (so a frozen time scale holds it) and through
// each junction swings out onto the left or the right track and back. Which track it takes is
// settled at the parting from the switch table's current pair (SwtichController::instance): the
// right track when its collider is the active one, the left otherwise. Brake() slows it to a stop,
// Stop() halts it where it is. Depends on engine core and the switch controller.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "game/train/train_levels.h"

namespace game {

class TrainMover : public engine::Component {
 public:
  float speed = 9.0f;             // metres a second
  float brakeRate = 5.0f;         // metres a second, lost each second while braking
  std::vector<float> partings;    // where each junction's tracks part, in order along the line

  void start() override;
  void update() override;

  /// Leaves the start at `speed`; only the first call counts.
  void Depart();
  void Brake() { braking_ = true; }
  void Stop();
  bool stopped() const { return velocity_ <= 0.0f; }
  /// Metres run from the start.
  float distance() const { return distance_; }
  /// The track taken at junction `index`; none until the train has reached its parting.
  std::optional<TrackSide> trackTaken(size_t index) const;

  /// How far out a track is at `u` (0 at the parting, 1 where the tracks meet again): 0 at both
  /// ends, 1 along the middle, eased in between.
  static float swing(float u);

 private:
  void settleTracks();
  /// Sideways offset of the train (metres, +X right) at distance `d`.
  float offsetAt(float d) const;
  void place();

  engine::Vec3 origin_{0.0f};
  float distance_ = 0.0f;
  float velocity_ = 0.0f;
  bool braking_ = false;
  bool departed_ = false;
  std::vector<TrackSide> taken_;
};

}  // namespace game
