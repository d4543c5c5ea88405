/*
 * Plays a script of input and check steps against the running engine, one or more steps at the end
 * of a frame. endFrame() gives a step to begin() once, then to poll() on later frames until it is
 * done, and goes straight on to the next. Durations and frame counts are measured from the clocks
 * stamped when the step began. Pressed fingers outlive their step, so a later one can lift them.
 * The first failure records its message and ends the run.
 */
#include "engine/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr double kClockSlack = 1e-6;  // clocks are float sums: 50 x 0.02f falls just short of 1
constexpr int kTapFrames = 2;         // pointer down, then up with the click
constexpr int kResizeFrames = 30;
constexpr double kDragFrames = 10.0;  // a drag without a duration moves over this many frames     // a desktop applies a new window size within a few frames

// The parts are views into `path`, whose text must outlive them. An empty path gives one empty
// part, and "A//B" gives "A", "" and "B".
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    path.remove_prefix(slash + 1);
  }
}

// Compares names from the object upwards, so a path need not start at the root: "Panel/Play"
// matches an object at Canvas/Panel/Play. Running out of ancestors before names is a mismatch.
bool matchesPath(GameObject& object, const std::vector<std::string_view>& parts) {
  const Transform* t = &object.transform();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it, t = t->parent())
    if (!t || t->gameObject().name() != *it) return false;
  return true;
}

// Strings are quoted so that a stored "5" reads differently from the number 5 in a failure
// message.
std::string describePref(const PrefValue& v) {
  return std::visit(
      [](const auto& x) {
        std::ostringstream s;
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) s << '"' << x << '"';
        else s << x;
        return s.str();
      },
      v);
}

// Reads the key as the type of the expected value, so both variants hold the same alternative.
// prefEquals() relies on that: its std::get<float> would throw on another type.
PrefValue readPref(const PreferenceStore& prefs, const std::string& key, const PrefValue& like) {
  if (std::holds_alternative<int32_t>(like)) return prefs.getInt(key);
  if (std::holds_alternative<float>(like)) return prefs.getFloat(key);
  return prefs.getString(key);
}

bool prefEquals(const PrefValue& actual, const PrefValue& expected) {
  // The tolerance is 1e-4 for expected values up to 1 in size and grows with them beyond that: for
  // 2000 it is 0.2.
  if (auto* e = std::get_if<float>(&expected))
    return std::fabs(std::get<float>(actual) - *e) <= 1e-4f * std::max(1.0f, std::fabs(*e));
  return actual == expected;
}

}  // namespace

// An active match wins over hidden ones wherever it sits in the list. The first hidden match is
// returned only as a fallback, which lets callers tell "hidden" from "missing".
GameObject* findObjectByPath(const Engine& engine, std::string_view path) {
  const auto parts = splitPath(path);
  GameObject* hidden = nullptr;
  for (GameObject* o : engine.objects()) {
    if (o->destroyRequested() || !matchesPath(*o, parts)) continue;
    if (o->activeInHierarchy()) return o;
    if (!hidden) hidden = o;
  }
  return hidden;
}

ScriptDriver::ScriptDriver(Engine& engine, Script script, DriverHooks hooks)
    : engine_(engine), script_(std::move(script)), hooks_(std::move(hooks)) {}

Input& ScriptDriver::input() {
  Input* in = engine_.system<Input>();
  ENGINE_ASSERT(in, "the scripted driver needs the Input system");
  return *in;
}

// Null when the game has no Gamepads system. begin() checks this for both pad steps, so poll() can
// use the pointer directly.
Gamepads* ScriptDriver::pads() { return engine_.system<Gamepads>(); }

void ScriptDriver::endFrame() {
  while (status_ == DriverStatus::Running) {
    if (current_ >= script_.steps.size()) {
      status_ = DriverStatus::Passed;
      return;
    }
    const ScriptStep& step = script_.steps[current_];
    Outcome outcome;
    // Stamped before begin() runs, because begin() may itself measure elapsed time through poll()
    // or awaitObject().
    if (!begun_) {
      begun_ = true;
      beganFrame_ = engine_.clock().frameCount;
      beganGameTime_ = engine_.clock().time;
      beganRealTime_ = engine_.clock().unscaledTime;
      outcome = begin(step);
    } else {
      outcome = poll(step);
    }
    // Waiting comes back to the same step next frame. Failed leaves current_ on the step that
    // failed. After Done the loop goes on, so a run of instant steps finishes within one frame,
    // and a Quit ends it through status_.
    if (outcome != Outcome::Done) return;
    begun_ = false;
    ++current_;
  }
}

void ScriptDriver::abandon(const std::string& why) {
  if (done()) return;
  fail(why);
}

// Builds "name:line: source: problem", with "end" in place of line and source when no step is
// left. Returning Failed lets callers end with `return fail(...)`.
ScriptDriver::Outcome ScriptDriver::fail(const std::string& problem) {
  const std::string where =
      current_ < script_.steps.size()
          ? std::to_string(script_.steps[current_].line) + ": " + script_.steps[current_].source
          : "end";
  failure_ = script_.name + ":" + where + ": " + problem;
  status_ = DriverStatus::Failed;
  return Outcome::Failed;
}

double ScriptDriver::elapsed(const ScriptStep& step) const {
  // Only a duration given in real time uses the unscaled clock; a step without a duration is
  // measured in game time.
  const bool real = step.duration && step.duration->clock == Duration::Clock::Real;
  return real ? engine_.clock().unscaledTime - beganRealTime_ : engine_.clock().time - beganGameTime_;
}

// Needs a step with a duration, as it is read without a check.
bool ScriptDriver::durationOver(const ScriptStep& step) const {
  return elapsed(step) + kClockSlack >= step.duration->seconds;
}

// Steps that break out of the switch end at the last line: with a duration they are polled at
// once, without one they are done and what they injected stays in force. A Hold without a duration
// thus lasts until a Release.
ScriptDriver::Outcome ScriptDriver::begin(const ScriptStep& step) {
  switch (step.kind) {
    case StepKind::Tap: return beginTap(step);
    case StepKind::Press: return beginPress(step);
    case StepKind::Lift: return lift(step.target);
    case StepKind::Drag: return beginDrag(step);
    case StepKind::Hold: input().injectButton(step.target, true); break;
    case StepKind::Release: input().injectButton(step.target, false); return Outcome::Done;
    case StepKind::Axis: input().injectAxis(step.target, step.value); break;
    // The key stays down until the next frame's poll() lifts it, so the game sees a frame with it
    // pressed.
    case StepKind::Back: input().injectKey(Key::Escape, true); return Outcome::Waiting;
    case StepKind::Pad:
      if (!pads()) return fail("the game has no pad input");
      pads()->injectButton(padButtonFromName(step.target), true);
      // Without a duration the release comes from poll() on the next frame.
      return step.duration ? poll(step) : Outcome::Waiting;
    case StepKind::PadAxis:
      if (!pads()) return fail("the game has no pad input");
      pads()->injectAxis(padAxisFromName(step.target), step.value);
      break;
    case StepKind::Wait: break;
    case StepKind::WaitActive: return awaitObject(step, true);
    case StepKind::WaitInactive: return awaitObject(step, false);
    case StepKind::Screenshot: return screenshot(step);
    case StepKind::ExpectText: return checkText(step);
    case StepKind::ExpectPref: return checkPref(step);
    case StepKind::Window: return beginResize(step);
    case StepKind::SafeArea: return setSafeArea(step);
    case StepKind::Focus: return setFocus(step);
    case StepKind::Quit:
      quit_ = true;
      status_ = DriverStatus::Passed;
      return Outcome::Done;
  }
  return step.duration ? poll(step) : Outcome::Done;
}

ScriptDriver::Outcome ScriptDriver::poll(const ScriptStep& step) {
  switch (step.kind) {
    case StepKind::Tap:
      // A tap begun in frame 100 is done in frame 102.
      return engine_.clock().frameCount - beganFrame_ >= kTapFrames ? Outcome::Done : Outcome::Waiting;
    case StepKind::Back:
      input().injectKey(Key::Escape, false);
      return Outcome::Done;
    case StepKind::Pad:  // one frame, or its duration; then a frame let go, so the next press is one
      // Set by the poll that let the button go; cleared here so that the next pad step starts
      // fresh.
      if (padReleased_) {
        padReleased_ = false;
        return Outcome::Done;
      }
      if (step.duration && !durationOver(step)) return Outcome::Waiting;
      pads()->injectButton(padButtonFromName(step.target), false);
      padReleased_ = true;
      return Outcome::Waiting;
    case StepKind::PadAxis:
      // Only steps with a duration get this far, since begin() finishes the others at once.
      if (!durationOver(step)) return Outcome::Waiting;
      pads()->injectAxis(padAxisFromName(step.target), 0.0f);
      return Outcome::Done;
    case StepKind::Press:  // held for its duration, lifted, then one frame for the release to land
      // lift() removes the finger and returns Waiting, so a missing finger means the release went
      // out on an earlier frame.
      if (!fingers_.count(step.target)) return Outcome::Done;
      return durationOver(step) ? lift(step.target) : Outcome::Waiting;
    case StepKind::Lift: return Outcome::Done;
    case StepKind::Drag: return pollDrag(step);
    case StepKind::Hold:
    case StepKind::Axis:
      if (!durationOver(step)) return Outcome::Waiting;
      if (step.kind == StepKind::Hold) input().injectButton(step.target, false);
      else input().injectAxis(step.target, 0.0f);
      return Outcome::Done;
    case StepKind::Wait: return durationOver(step) ? Outcome::Done : Outcome::Waiting;
    case StepKind::WaitActive: return awaitObject(step, true);
    case StepKind::WaitInactive: return awaitObject(step, false);
    case StepKind::Window: return awaitResize(step);
    default: return Outcome::Done;
  }
}

// Returns an active object with a known screen position, or null after recording the failure.
// Callers then return Failed without calling fail() again, which would replace the message. A
// non-null result also means that the UiSystem exists, so they use it unchecked.
GameObject* ScriptDriver::uiTarget(const ScriptStep& step) {
  GameObject* target = findObjectByPath(engine_, step.target);
  UiSystem* ui = engine_.system<UiSystem>();
  if (!target) fail("no object named " + step.target);
  else if (!target->activeInHierarchy()) fail(step.target + " is hidden");
  else if (!ui || !ui->screenCentre(*target)) fail(step.target + " is not a UI element");
  else return target;
  return nullptr;
}

ScriptDriver::Outcome ScriptDriver::beginTap(const ScriptStep& step) {
  GameObject* target = uiTarget(step);
  if (!target) return Outcome::Failed;
  engine_.system<UiSystem>()->tap(*target);
  return Outcome::Waiting;
}

ScriptDriver::Outcome ScriptDriver::beginPress(const ScriptStep& step) {
  GameObject* target = uiTarget(step);
  if (!target) return Outcome::Failed;
  // Fingers are keyed by the target as the script spells it, so a Lift must use the same text as
  // its Press.
  if (fingers_.count(step.target)) return fail(step.target + " is already pressed");
  const Finger finger{nextFingerId_++, *engine_.system<UiSystem>()->screenCentre(*target)};
  fingers_[step.target] = finger;
  input().feedPointerDown(finger.id, finger.position);
  // Without a duration the finger stays down while later steps run.
  return step.duration ? Outcome::Waiting : Outcome::Done;
}

ScriptDriver::Outcome ScriptDriver::beginDrag(const ScriptStep& step) {
  GameObject* target = uiTarget(step);
  if (!target) return Outcome::Failed;
  // This finger is kept out of fingers_, so no Lift step can end the drag; pollDrag() takes it
  // through to its release.
  drag_ = {nextFingerId_++, *engine_.system<UiSystem>()->screenCentre(*target)};
  dragPhase_ = DragPhase::Moving;
  input().feedPointerDown(drag_.id, drag_.position);
  return Outcome::Waiting;
}

ScriptDriver::Outcome ScriptDriver::pollDrag(const ScriptStep& step) {
  // drag_.position stays at the starting point throughout, and each move is worked out from there,
  // so errors do not add up.
  const Vec2 end = drag_.position + step.offset;
  switch (dragPhase_) {
    case DragPhase::Lifting:  // the finger reached the end last frame: it comes up there
      input().feedPointerUp(drag_.id, end);
      dragPhase_ = DragPhase::Landing;
      return Outcome::Waiting;
    case DragPhase::Landing: return Outcome::Done;  // a frame for the release to land
    case DragPhase::Moving: break;
  }
  // The floor avoids dividing by zero for a duration of 0. Without a duration, three frames in
  // gives 0.3, so an offset of 200 has moved 60.
  const double done = step.duration ? elapsed(step) / std::max(step.duration->seconds, 1e-6)
                                    : static_cast<double>(engine_.clock().frameCount - beganFrame_) / kDragFrames;
  const float t = static_cast<float>(std::min(done, 1.0));
  input().feedPointerMove(drag_.id, drag_.position + step.offset * t);
  // The clamp above makes the last value exactly 1. The release waits for the next frame, so the
  // move to the end and the lift are not fed together.
  if (t >= 1.0f) dragPhase_ = DragPhase::Lifting;
  return Outcome::Waiting;
}

ScriptDriver::Outcome ScriptDriver::lift(const std::string& target) {
  auto it = fingers_.find(target);
  if (it == fingers_.end()) return fail(target + " is not pressed");
  // The finger comes up where it went down, even if the target has moved since.
  input().feedPointerUp(it->second.id, it->second.position);
  fingers_.erase(it);
  return Outcome::Waiting;
}

ScriptDriver::Outcome ScriptDriver::awaitObject(const ScriptStep& step, bool wantActive) {
  GameObject* target = findObjectByPath(engine_, step.target);
  // A missing object counts as inactive, so WaitInactive is also met once its target has been
  // destroyed. begin() calls this too, so a state that already holds costs no frame.
  const bool active = target && target->activeInHierarchy();
  if (active == wantActive) return Outcome::Done;
  if (!durationOver(step)) return Outcome::Waiting;
  // "missing" can only come up when waiting for an active object.
  const char* state = !target ? "missing" : active ? "still active" : "still hidden";
  std::ostringstream msg;
  msg << step.target << " is " << state << " after " << step.duration->seconds
      << (step.duration->clock == Duration::Clock::Real ? "s of real time" : "s of game time");
  return fail(msg.str());
}

ScriptDriver::Outcome ScriptDriver::checkText(const ScriptStep& step) {
  GameObject* target = findObjectByPath(engine_, step.target);
  if (!target) return fail("no object named " + step.target);
  if (!target->activeInHierarchy()) return fail(step.target + " is hidden");
  auto* label = target->getComponent<Text>();
  if (!label) return fail(step.target + " has no text");
  const std::string& shown = label->text();
  const bool ok = step.contains ? shown.find(step.text) != std::string::npos : shown == step.text;
  if (ok) return Outcome::Done;
  return fail("text is \"" + shown + "\"");
}

ScriptDriver::Outcome ScriptDriver::checkPref(const ScriptStep& step) {
  const PreferenceStore& prefs = engine_.prefs();
  PrefValue actual = readPref(prefs, step.target, step.pref);
  if (prefEquals(actual, step.pref)) return Outcome::Done;
  // "(not stored)" shows that the value came from the getter's fallback and not from a saved
  // preference.
  return fail(step.target + " is " + describePref(actual) + (prefs.hasKey(step.target) ? "" : " (not stored)"));
}

ScriptDriver::Outcome ScriptDriver::screenshot(const ScriptStep& step) {
  if (!hooks_.screenshot) return fail("no renderer in this run (headless)");
  // The hook reports success with an empty string and otherwise the problem to show.
  std::string problem = hooks_.screenshot(step.target);
  return problem.empty() ? Outcome::Done : fail(problem);
}

ScriptDriver::Outcome ScriptDriver::beginResize(const ScriptStep& step) {
  Platform* platform = engine_.system<Platform>();
  if (!platform) return fail("no platform in this run: the screen size is fixed");
  platform->resizeScreen(step.screen);
  // The new size may take some frames to arrive, so awaitResize() watches for it.
  return Outcome::Waiting;
}

ScriptDriver::Outcome ScriptDriver::awaitResize(const ScriptStep& step) {
  // Not checked for null: beginResize() has already failed the step when there is no platform.
  const Platform& platform = *engine_.system<Platform>();
  const ScreenSize now{platform.screenWidth(), platform.screenHeight()};
  if (now == step.screen) {
    // The UI gets the new size before the step ends, because the next step may look up a screen
    // position in this same frame.
    if (UiSystem* ui = engine_.system<UiSystem>()) ui->setScreenSize(Vec2(now.width, now.height));
    return Outcome::Done;
  }
  if (engine_.clock().frameCount - beganFrame_ < kResizeFrames) return Outcome::Waiting;
  return fail("the screen is still " + std::to_string(now.width) + "x" + std::to_string(now.height) + " after " +
              std::to_string(kResizeFrames) + " frames");
}

ScriptDriver::Outcome ScriptDriver::setSafeArea(const ScriptStep& step) {
  UiSystem* ui = engine_.system<UiSystem>();
  if (!ui) return fail("no UI in this run");
  ui->setSafeAreaInsets(step.insets);
  return Outcome::Done;
}

ScriptDriver::Outcome ScriptDriver::setFocus(const ScriptStep& step) {
  Platform* platform = engine_.system<Platform>();
  if (!platform) return fail("no platform in this run: nothing has focus to lose");
  platform->setFocused(step.focused);
  return Outcome::Done;
}

}  // namespace engine
