/*
 * Builds the description that animators play, checking entries as they are added so that playback
 * can use its lookups without testing them. States and parameters must be added before the
 * transitions that name them, since a transition is checked against what exists at that moment. A
 * rejected entry logs a warning and the builder is still returned, so a call chain carries on.
 */
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

namespace {

template <class T>
int indexOf(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

bool isSwitch(ParameterType t) { return t == ParameterType::Bool || t == ParameterType::Trigger; }

}  // namespace

AnimatorController& AnimatorController::addParameter(std::string name, ParameterType type,
                                                     float defaultValue) {
  // Keeping the first entry leaves indexes already handed out unchanged.
  if (findParameter(name) >= 0)
    logWarning("ANIMATION: parameter \"{}\" is declared twice; the first one stays", name);
  else
    parameters_.push_back({std::move(name), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::addState(AnimatorState state) {
  if (findState(state.name) >= 0)
    logWarning("ANIMATION: state \"{}\" is declared twice; the first one stays", state.name);
  else
    states_.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
  if ((!t.from.empty() && findState(t.from) < 0) || findState(t.to) < 0) {
    logWarning("ANIMATION: transition \"{}\" -> \"{}\" names an unknown state; left out", t.from, t.to);
    return *this;
  }
  // With no conditions and an exit time of -1, nothing would hold the transition back, and it
  // would be taken on the first check.
  if (t.conditions.empty() && t.exitTime < 0.0f) {
    logWarning("ANIMATION: transition \"{}\" -> \"{}\" has neither conditions nor an exit time; left out",
               t.from, t.to);
    return *this;
  }
  // One unusable condition rejects the whole transition; dropping just that condition would let it
  // fire more readily than asked.
  for (const TransitionCondition& c : t.conditions)
    if (!validCondition(c)) {
      logWarning("ANIMATION: transition \"{}\" -> \"{}\" tests \"{}\", which it cannot; left out", t.from,
                 t.to, c.parameter);
      return *this;
    }
  transitions_.push_back(std::move(t));
  return *this;
}

int AnimatorController::findParameter(std::string_view name) const { return indexOf(parameters_, name); }
int AnimatorController::findState(std::string_view name) const { return indexOf(states_, name); }

// The parameter's type decides which tests make sense. Equality is limited to ints, and IfNot to
// bools, so a transition cannot wait for a trigger to be unset.
bool AnimatorController::validCondition(const TransitionCondition& c) const {
  int p = findParameter(c.parameter);
  if (p < 0) return false;
  ParameterType type = parameters_[p].type;
  switch (c.mode) {
    case ConditionMode::If: return isSwitch(type);
    case ConditionMode::IfNot: return type == ParameterType::Bool;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return type == ParameterType::Int;
  }
  return false;
}

}  // namespace engine
