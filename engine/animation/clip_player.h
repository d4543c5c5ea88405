// ClipPlayer: the simple ("legacy") animation component — named states, each with a length in
// seconds, a speed, once-or-loop wrapping and a pose. play(name) stops any other state; a state
// already playing is not rewound. A once-state stops by itself at its length (isPlaying turns false
// in the late phase of the frame whose clock reaches it, the same frame a WaitForSeconds(length)
// begun alongside it ends). The default clip plays whenever the component is enabled, if
// playAutomatically is on; disabling stops everything.
//
//   auto& anim = gun.addComponent<ClipPlayer>();
//   anim.addState("Fire", 0.15f, poses::kick({0, 0, -0.05f}, {-4, 0, 0}));
//   anim.play("Fire");  ...  co_await WaitForSeconds(anim.length("Fire"));
//
// Depends on engine/core and pose_driver.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose_driver.h"
#include "engine/animation/state_clock.h"

namespace engine {

enum class WrapMode { Once, Loop };

class ClipPlayer : public PoseDriver {
 public:
  /// Adds (or replaces) a state. A length of 0 or less is taken as a single instant.
  void addState(std::string name, float length, PoseFunction pose = {}, WrapMode wrap = WrapMode::Once);
  bool hasState(std::string_view name) const;

  /// The state played on enable and by play(); empty for none.
  const std::string& defaultClip() const { return defaultClip_; }
  void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool playAutomatically() const { return playAutomatically_; }
  void setPlayAutomatically(bool on) { playAutomatically_ = on; }

  /// Plays the default clip; false when there is none.
  bool play();
  /// Plays a state from its start (unless it is already playing), stopping the others; false (with
  /// a warning) if it does not exist.
  bool play(std::string_view name);
  void stop();
  void stop(std::string_view name);
  /// True while any state plays.
  bool isPlaying() const { return current_ >= 0; }
  bool isPlaying(std::string_view name) const;

  /// Length in seconds of a state at speed 1; 0 with a warning if it does not exist.
  float length(std::string_view name) const;
  float speed(std::string_view name) const;
  /// Changes a state's playback speed (also while it plays). Negative speeds count as 0.
  void setSpeed(std::string_view name, float speed);
  /// Seconds into the playing state `name` (0 when it is not playing).
  float time(std::string_view name) const;
  /// Name of the playing state, empty when none plays.
  std::string_view playingState() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  void advance(double now) override;
  Pose currentPose() const override;

 private:
  struct State {
    std::string name;
    float length;
    float speed = 1.0f;
    WrapMode wrap;
    PoseFunction pose;
  };
  int find(std::string_view name) const;
  int findOrWarn(std::string_view name) const;
  PoseContext contextAt(double now) const;

  std::vector<State> states_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
  int current_ = -1;
  StateClock clock_;
};

}  // namespace engine
