/*
 * Runs a state machine over a shared, read-only controller, while parameter values, clocks and
 * fade state stay in the component. Every state change goes through enter, which restarts the
 * clock and either begins a cross-fade or cuts straight over. The late phase first calls advance,
 * which may take one transition, and then currentPose, which samples the current state and mixes
 * in the one being faded out. States and parameters are held as indexes into the controller's
 * lists, so they mean nothing once the controller is replaced.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A trigger passes as a bool, so getBool and setBool work on it too, while setTrigger refuses a
// plain bool.
bool acceptsBool(ParameterType t) { return t == ParameterType::Bool || t == ParameterType::Trigger; }
bool acceptsFloat(ParameterType t) { return t == ParameterType::Float; }
bool acceptsInt(ParameterType t) { return t == ParameterType::Int; }
bool acceptsTrigger(ParameterType t) { return t == ParameterType::Trigger; }

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  // Both indexes refer to the old controller's states, so they are dropped before anything can use
  // them with the new one.
  current_ = previous_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back({p.defaultValue, 0.0f});
  // On an inactive component no state is entered here; onEnable does it later.
  if (!controller_->states().empty() && isActiveAndEnabled()) enter(0, clockNow(), 0.0f);
}

bool Animator::getBool(std::string_view name) const {
  const Value* v = param(name, acceptsBool);
  return v && v->value != 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
  if (Value* v = param(name, acceptsBool)) v->value = value ? 1.0f : 0.0f;
}
float Animator::getFloat(std::string_view name) const {
  const Value* v = param(name, acceptsFloat);
  return v ? v->value : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
  if (Value* v = param(name, acceptsFloat)) {
    v->value = value;
    // Clearing the velocity keeps a later damped set from carrying on with momentum from before
    // this jump.
    v->velocity = 0.0f;
  }
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float dt) {
  // The velocity is kept in the value between calls, so the damping continues smoothly when this
  // is called every frame.
  if (Value* v = param(name, acceptsFloat)) v->value = smoothDamp(v->value, value, v->velocity, dampTime, dt);
}
int Animator::getInteger(std::string_view name) const {
  const Value* v = param(name, acceptsInt);
  return v ? static_cast<int>(v->value) : 0;
}
void Animator::setInteger(std::string_view name, int value) {
  if (Value* v = param(name, acceptsInt)) v->value = static_cast<float>(value);
}
void Animator::setTrigger(std::string_view name) {
  if (Value* v = param(name, acceptsTrigger)) v->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (Value* v = param(name, acceptsTrigger)) v->value = 0.0f;
}

bool Animator::play(std::string_view state) {
  int s = controller_ ? controller_->findState(state) : -1;
  if (s < 0) {
    logWarning("ANIMATION: \"{}\" has no animator state \"{}\"", gameObject().name(), state);
    return false;
  }
  enter(s, clockNow(), 0.0f);
  return true;
}

std::string_view Animator::currentState() const {
  return current_ >= 0 ? std::string_view(controller_->states()[current_].name) : std::string_view();
}

float Animator::stateTime() const {
  return current_ >= 0 ? static_cast<float>(clock_.time(clockNow())) : 0.0f;
}

void Animator::setSpeed(float speed) {
  speed_ = std::max(speed, 0.0f);
  const double now = clockNow();
  if (current_ >= 0) clock_.setSpeed(now, speed_ * controller_->states()[current_].speed);
  // The outgoing state keeps moving during a cross-fade, so its clock has to follow the new rate
  // as well.
  if (previous_ >= 0) previousClock_.setSpeed(now, speed_ * controller_->states()[previous_].speed);
}

void Animator::onEnable() {
  PoseDriver::onEnable();
  if (controller_ && !controller_->states().empty()) enter(0, clockNow(), 0.0f);
}

void Animator::advance(double now) {
  if (current_ < 0) return;
  if (previous_ >= 0) {
    // Triggers set during a fade are not lost: no condition is tested until it ends, and they stay
    // set until then.
    if (now - fadeStart_ < fadeLength_) return;  // no new transition during a cross-fade
    previous_ = -1;
  }
  // Two passes over the same list put from-any transitions ahead of the rest; within a pass, the
  // order of adding decides. Returning after the first success limits a frame to one transition.
  for (bool fromAny : {true, false})
    for (const AnimatorTransition& t : controller_->transitions())
      if (t.from.empty() == fromAny && tryTransition(t, now)) return;
}

bool Animator::tryTransition(const AnimatorTransition& t, double now) {
  const auto& states = controller_->states();
  // A from-any transition is skipped when its target is already playing, or it would restart that
  // state again and again. One that names its source may lead back to the same state and does
  // restart it.
  if (t.from.empty() ? t.to == states[current_].name : t.from != states[current_].name) return false;
  // The normalized time is not wrapped, so an exit time above 1 counts loops: with a length of 0.8
  // and an exit time of 1.5, the transition waits until the clock reads 1.2.
  if (t.exitTime >= 0.0f && normalizedTime(current_, clock_, now) < t.exitTime) return false;
  if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](auto& c) { return holds(c); }))
    return false;
  // Triggers are cleared only after every condition has held, so a transition that fails on
  // another condition leaves them set for later.
  for (const TransitionCondition& c : t.conditions) {
    int p = controller_->findParameter(c.parameter);
    if (controller_->parameters()[p].type == ParameterType::Trigger) values_[p].value = 0.0f;
  }
  enter(controller_->findState(t.to), now, t.duration);
  return true;
}

bool Animator::holds(const TransitionCondition& c) const {
  // The lookup is used unchecked because addTransition accepts only conditions whose parameter
  // exists.
  float v = values_[controller_->findParameter(c.parameter)].value;
  switch (c.mode) {
    case ConditionMode::If: return v != 0.0f;
    case ConditionMode::IfNot: return v == 0.0f;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    case ConditionMode::Equals: return static_cast<int>(v) == static_cast<int>(c.threshold);
    case ConditionMode::NotEqual: return static_cast<int>(v) != static_cast<int>(c.threshold);
  }
  return false;
}

void Animator::enter(int state, double now, float fade) {
  if (fade > 0.0f && current_ >= 0) {
    previous_ = current_;
    // The clock must be copied before it restarts below, so the outgoing state carries on from
    // where it was.
    previousClock_ = clock_;
    fadeStart_ = now;
    fadeLength_ = fade;
  } else {
    // Without a fade, as with play, any cross-fade still running is dropped too.
    previous_ = -1;
  }
  current_ = state;
  clock_.start(now, speed_ * controller_->states()[state].speed);
}

Pose Animator::currentPose() const {
  if (current_ < 0) return {};
  const double now = clockNow();
  Pose pose = poseOf(current_, clock_, now);
  if (previous_ < 0) return pose;
  // The weight is that of the new state: 0.05 s into a 0.2 s fade gives 0.25, so three quarters of
  // the old pose still shows. The division is sound because enter sets previous_ only together
  // with a positive fade length.
  float w = clamp01(static_cast<float>((now - fadeStart_) / fadeLength_));
  return blend(poseOf(previous_, previousClock_, now), pose, w);
}

float Animator::normalizedTime(int state, const StateClock& clock, double now) const {
  const AnimatorState& s = controller_->states()[state];
  return static_cast<float>(clock.time(now) / std::max(s.length, 1e-6f));
}

Pose Animator::poseOf(int state, const StateClock& clock, double now) const {
  const AnimatorState& s = controller_->states()[state];
  if (!s.pose) return {};
  const double length = std::max(s.length, 1e-6f);
  double t = clock.time(now);
  // With a length of 0.8 and a clock at 2.0, a looping state samples at 0.4 (normalized 0.5),
  // while a non-looping one stays at 0.8 (normalized 1).
  t = s.loop ? std::fmod(t, length) : std::min(t, length);
  return s.pose({static_cast<float>(t), s.length, static_cast<float>(t / length), this});
}

Animator::Value* Animator::param(std::string_view name, bool (*accepts)(ParameterType)) {
  return const_cast<Value*>(std::as_const(*this).param(name, accepts));
}

const Animator::Value* Animator::param(std::string_view name, bool (*accepts)(ParameterType)) const {
  int p = controller_ ? controller_->findParameter(name) : -1;
  if (p < 0 || !accepts(controller_->parameters()[p].type)) {
    warnOnce(name);
    return nullptr;
  }
  // setController fills values_ in the order of the controller's parameters, so one index serves
  // both lists.
  return &values_[p];
}

void Animator::warnOnce(std::string_view name) const {
  // insert reports whether the name was new, which keeps a lookup repeated every frame from
  // flooding the log.
  if (warned_.insert(std::string(name)).second)
    logWarning("ANIMATION: \"{}\" has no animator parameter \"{}\" of that kind", gameObject().name(), name);
}

}  // namespace engine
