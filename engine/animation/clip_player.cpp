/*
 * Plays one named state at a time against a single clock, with current_ at -1 meaning nothing
 * plays. Starting a state sets the index and restarts the clock; the late phase then ends a
 * finished once-state in advance before currentPose samples what is left. Lookups by name go
 * through find, or findOrWarn where a missing name deserves a log line.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kShortest = 1e-6f;  // keeps cycle arithmetic finite for zero-length states
}

void ClipPlayer::addState(std::string name, float length, PoseFunction pose, WrapMode wrap) {
  State s{std::move(name), std::max(length, 0.0f), 1.0f, wrap, std::move(pose)};
  // Replacing in place keeps the index, so current_ stays valid; if that state is playing, its
  // clock runs on under the new definition.
  if (int i = find(s.name); i >= 0)
    states_[i] = std::move(s);
  else
    states_.push_back(std::move(s));
}

bool ClipPlayer::hasState(std::string_view name) const { return find(name) >= 0; }

// The empty check comes first so that having no default clip returns false without a warning.
bool ClipPlayer::play() { return !defaultClip_.empty() && play(defaultClip_); }

bool ClipPlayer::play(std::string_view name) {
  int i = findOrWarn(name);
  if (i < 0) return false;
  const double now = clockNow();
  // A once-state can reach its length before advance has cleared it in the late phase. Calling
  // play in that gap restarts it instead of treating it as still playing. The clock belongs to the
  // current state, so this result matters only when i equals current_.
  const bool ended = states_[i].wrap == WrapMode::Once && clock_.reached(now, states_[i].length);
  if (i == current_ && !ended) return true;
  current_ = i;
  clock_.start(now, states_[i].speed);
  return true;
}

void ClipPlayer::stop() { current_ = -1; }

void ClipPlayer::stop(std::string_view name) {
  if (isPlaying(name)) current_ = -1;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  return current_ >= 0 && states_[current_].name == name;
}

float ClipPlayer::length(std::string_view name) const {
  int i = findOrWarn(name);
  return i < 0 ? 0.0f : states_[i].length;
}

float ClipPlayer::speed(std::string_view name) const {
  int i = findOrWarn(name);
  return i < 0 ? 0.0f : states_[i].speed;
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
  int i = findOrWarn(name);
  if (i < 0) return;
  states_[i].speed = std::max(speed, 0.0f);
  // The stored speed is read when a state starts, so one already playing needs its clock changed
  // as well.
  if (i == current_) clock_.setSpeed(clockNow(), states_[i].speed);
}

float ClipPlayer::time(std::string_view name) const {
  return isPlaying(name) ? contextAt(clockNow()).time : 0.0f;
}

std::string_view ClipPlayer::playingState() const {
  return current_ >= 0 ? std::string_view(states_[current_].name) : std::string_view();
}

void ClipPlayer::onEnable() {
  PoseDriver::onEnable();
  if (playAutomatically_) play();
}

void ClipPlayer::onDisable() {
  // Stopping clears the index, so enabling again with playAutomatically off shows nothing.
  stop();
  PoseDriver::onDisable();
}

void ClipPlayer::advance(double now) {
  if (current_ < 0) return;
  const State& s = states_[current_];
  // This runs before the pose is sampled, so a finished state adds no offset in the frame it ends.
  if (s.wrap == WrapMode::Once && clock_.reached(now, s.length)) current_ = -1;
}

Pose ClipPlayer::currentPose() const {
  if (current_ < 0 || !states_[current_].pose) return {};
  return states_[current_].pose(contextAt(clockNow()));
}

PoseContext ClipPlayer::contextAt(double now) const {
  const State& s = states_[current_];
  const double length = std::max(s.length, kShortest);
  double t = clock_.time(now);
  // For a length of 0.5 and a clock at 1.2, a loop gives 0.2 and a normalized time of 0.4; a
  // once-state is held at 0.5.
  t = s.wrap == WrapMode::Loop ? std::fmod(t, length) : std::min(t, length);
  return {static_cast<float>(t), s.length, static_cast<float>(t / length), nullptr};
}

int ClipPlayer::find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int ClipPlayer::findOrWarn(std::string_view name) const {
  int i = find(name);
  if (i < 0) logWarning("ANIMATION: \"{}\" has no animation state \"{}\"", gameObject().name(), name);
  return i;
}

}  // namespace engine
