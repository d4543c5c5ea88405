// Animator: plays an AnimatorController on its object — parameter values (bool, float with optional
// damping, int, trigger), the current state and its cross-fades. Late in each frame (scaled time)
// it moves the state on, takes the first transition whose conditions hold (from-any transitions
// first; triggers a transition tests are used up when it is taken) and shows the state's pose.
// Each enable starts over in the entry state; parameter values are kept.
// Unknown parameter names (or the wrong kind) are warned about once per name and ignored.
// Depends on engine/core, pose_driver.h and animator_controller.h.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_driver.h"
#include "engine/animation/state_clock.h"

namespace engine {

class Animator : public PoseDriver {
 public:
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Takes a controller: parameters to their defaults, the entry state playing.
  void setController(std::shared_ptr<const AnimatorController> controller);

  bool getBool(std::string_view name) const;  // also reads a trigger
  void setBool(std::string_view name, bool value);
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  /// Moves the value toward `value` with a smooth damping of `dampTime` over `dt` seconds.
  void setFloat(std::string_view name, float value, float dampTime, float dt);
  int getInteger(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  /// Sets a trigger: it stays set until a transition uses it or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  /// Jumps to a state at once (no cross-fade); false with a warning if it does not exist.
  bool play(std::string_view state);
  /// The state playing (the destination while a cross-fade runs); empty without a controller.
  std::string_view currentState() const;
  bool isInState(std::string_view state) const { return currentState() == state; }
  bool isInTransition() const { return previous_ >= 0; }
  /// Seconds into the current state (counting every loop).
  float stateTime() const;
  /// Playback rate of the whole animator. Negative values count as 0.
  float speed() const { return speed_; }
  void setSpeed(float speed);

  void onEnable() override;

 protected:
  void advance(double now) override;
  Pose currentPose() const override;

 private:
  struct Value {
    float value = 0.0f;
    float velocity = 0.0f;  // for damped sets
  };
  Value* param(std::string_view name, bool (*accepts)(ParameterType));
  const Value* param(std::string_view name, bool (*accepts)(ParameterType)) const;
  void warnOnce(std::string_view name) const;
  bool holds(const TransitionCondition& c) const;
  bool tryTransition(const AnimatorTransition& t, double now);
  void enter(int state, double now, float fade);
  Pose poseOf(int state, const StateClock& clock, double now) const;
  float normalizedTime(int state, const StateClock& clock, double now) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  float speed_ = 1.0f;
  int current_ = -1;
  int previous_ = -1;  // the state faded out of, while a cross-fade runs
  StateClock clock_, previousClock_;
  double fadeStart_ = 0.0;
  float fadeLength_ = 0.0f;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
