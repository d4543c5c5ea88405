// The train missions' level plans, read from data/train_levels.json: the line's length and the
// train's speed, the junctions with the track that is open, the raiders posted by the line, the
// walkers on the platforms, the coins a win pays and the time of day. A plan that cannot be used
// as written is mended (logged as a DATA problem) so the scene always has a drivable line: the
// built-in first level stands in for a file that cannot be read. Depends on the data reader.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class TrackSide { Left = 0, Right = 1 };
enum class TimeOfDay { Day, Dusk, Night };

struct TrainJunction {
  float at = 0.0f;  // metres along the line where the two tracks part
  TrackSide open = TrackSide::Left;  // the other track is blocked
};

struct TrainRaider {
  float at = 0.0f;  // metres along the line
  int side = 1;     // -1 left of the line, 1 right
};

struct TrainLevelPlan {
  std::string name;
  std::string briefing;  // the typed objective at the start
  TimeOfDay time = TimeOfDay::Day;
  float length = 230.0f;  // metres from the start to the station's buffer
  float speed = 9.0f;     // metres per second
  int coins = 100;
  int walkers = 2;
  std::vector<TrainJunction> junctions;  // in order along the line
  std::vector<TrainRaider> raiders;
};

// The line's fixed measures, shared by the layouts and the train.
inline constexpr float kJunctionSpan = 50.0f;     // metres from the parting to the meeting again
inline constexpr float kJunctionOffset = 5.0f;    // how far each track swings out
inline constexpr float kStationLength = 30.0f;    // the platform before the buffer
inline constexpr size_t kMaxJunctions = 5;        // the switch table's pairs 0-4
inline constexpr float kFirstJunctionAt = 70.0f;  // room for the start and the first prompt

std::string trainLevelsPath();
/// The plans of `path`, at least one. Junctions out of order, too close, past the station or beyond
/// kMaxJunctions are dropped; raiders off the line are dropped; numbers out of range are clamped.
std::vector<TrainLevelPlan> loadTrainLevels(const std::string& path);

}  // namespace game
