// AnimatorController: the shared description an Animator plays — its parameters, its states (the
// first added is the entry state) and the transitions between them. Built once in code and shared
// by every Animator that uses it (all soldiers share one, say). Bad references are reported with an
// "ANIMATION:" warning and left out.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addParameter("speed", ParameterType::Float);
//   c->addParameter("jump", ParameterType::Trigger);
//   c->addState({"Idle", 1.0f}).addState({"Walk", 0.8f, 1.0f, true, poses::bob(0.02f, 0.01f)});
//   c->addTransition({"Idle", "Walk", {{"speed", ConditionMode::Greater, 0.1f}}, -1.0f, 0.2f});
//
// Depends on pose.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose.h"

namespace engine {

enum class ParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  float speed = 1.0f;
  bool loop = true;     // a state that does not loop holds its last pose
  PoseFunction pose = {};
};

enum class ConditionMode {
  If,       // bool or trigger set
  IfNot,    // bool clear
  Greater,  // float or int above the threshold
  Less,
  Equals,   // int equal to the threshold
  NotEqual,
};

struct TransitionCondition {
  std::string parameter = {};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (checked first; never to the state already playing)
  std::string to = {};
  std::vector<TransitionCondition> conditions = {};  // all must hold; the triggers among them are used up
  float exitTime = -1.0f;  // normalized time of `from` to wait for; negative: no wait
  float duration = 0.0f;   // seconds of cross-fade into `to`
};

class AnimatorController {
 public:
  AnimatorController& addParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
  AnimatorController& addState(AnimatorState state);
  /// Needs known states and parameters, and conditions or an exit time (else it would fire at once).
  AnimatorController& addTransition(AnimatorTransition transition);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int findParameter(std::string_view name) const;
  int findState(std::string_view name) const;

 private:
  bool validCondition(const TransitionCondition& c) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
