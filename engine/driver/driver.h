// The scripted driver: plays a Script (script.h) against the running game, one step after another,
// through the real input and UI paths — taps go through the event system, buttons and axes through
// Input injection — so a driven run sees exactly what a player would. Depends on engine/core,
// engine/input, engine/ui and engine/platform (the screen a `window` step resizes, the focus a
// `focus` step takes away or gives back).
//
// Steps run at the end of each frame, after rendering: checks see the finished frame, and what a step
// feeds in lands in the next frame's input. Instant steps (checks, release, back's press) chain
// within one end of frame; taps take two frames (down, then up and click), a lift one (the release
// and its click); waits take their time.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/driver/script.h"

namespace engine {

class Gamepads;
class Input;

struct DriverHooks {
  /// Saves the frame just rendered as a PNG; returns a problem, or "" on success. Unset: no renderer.
  std::function<std::string(const std::string& path)> screenshot;
};

enum class DriverStatus { Running, Passed, Failed };

class ScriptDriver : public EngineSystem {
 public:
  ScriptDriver(Engine& engine, Script script, DriverHooks hooks = {});

  void endFrame() override;

  DriverStatus status() const { return status_; }
  bool done() const { return status_ != DriverStatus::Running; }
  /// "<script>:<line>: <step>: <problem>" once failed, else "".
  const std::string& failure() const { return failure_; }
  /// True when a `quit` step ended the script (rather than running out of steps).
  bool quitRequested() const { return quit_; }
  /// Fails a script that is still running, naming the step it was at (the run ended under it).
  void abandon(const std::string& why);

 private:
  enum class Outcome { Done, Waiting, Failed };

  Outcome begin(const ScriptStep& step);
  Outcome poll(const ScriptStep& step);
  Outcome fail(const std::string& problem);
  /// The step's target if it is a shown UI element; else fails the step and returns null.
  GameObject* uiTarget(const ScriptStep& step);
  Outcome beginTap(const ScriptStep& step);
  Outcome beginPress(const ScriptStep& step);
  Outcome lift(const std::string& target);
  Outcome checkText(const ScriptStep& step);
  Outcome checkPref(const ScriptStep& step);
  Outcome beginDrag(const ScriptStep& step);
  /// Moves the drag's finger on along its way; lifts it at the end.
  Outcome pollDrag(const ScriptStep& step);
  Outcome screenshot(const ScriptStep& step);
  Outcome beginResize(const ScriptStep& step);
  /// Done once the screen has the step's size (the UI then lays out for it); fails when the
  /// desktop has not applied it within a few frames.
  Outcome awaitResize(const ScriptStep& step);
  Outcome setSafeArea(const ScriptStep& step);
  Outcome setFocus(const ScriptStep& step);
  Outcome awaitObject(const ScriptStep& step, bool wantActive);
  /// Seconds since the current step began, on the clock of the step's duration.
  double elapsed(const ScriptStep& step) const;
  bool durationOver(const ScriptStep& step) const;
  Input& input();
  Gamepads* pads();

  Engine& engine_;
  Script script_;
  DriverHooks hooks_;
  size_t current_ = 0;
  bool begun_ = false;
  uint64_t beganFrame_ = 0;
  bool padReleased_ = false;  // a `pad` step let its button go last frame
  double beganGameTime_ = 0.0;
  double beganRealTime_ = 0.0;
  struct Finger {
    int id;
    Vec2 position;
  };
  std::map<std::string, Finger> fingers_;  // pressed targets by name, until lifted
  Finger drag_{0, Vec2(0.0f)};             // a drag step's finger at its start
  enum class DragPhase { Moving, Lifting, Landing } dragPhase_ = DragPhase::Moving;
  int nextFingerId_ = 300;                 // clear of the mouse (0) and the UI's taps
  DriverStatus status_ = DriverStatus::Running;
  bool quit_ = false;
  std::string failure_;
};

/// Finds a scene object by name or by a path of names "Panel/Button" (the last names of a chain of
/// parents, starting anywhere). Prefers an object active in the hierarchy; falls back to an inactive
/// one so callers can tell hidden from missing. Null when nothing matches.
GameObject* findObjectByPath(const Engine& engine, std::string_view path);

}  // namespace engine
