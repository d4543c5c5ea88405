// Gamepads: every connected game controller (the platform opens those SDL's controller database
// knows and feeds their buttons and axes here), or pad input injected by tests and the driver.
// All pads read as one: a button is held while any pad holds it, an axis reads the pad that
// pushes it furthest.
//
// Each frame (beginFrame) the state fed or injected since the previous frame is latched: held,
// went down, went up, the same edge rules as Input's keys (a press and release between two frames
// count as held for one frame). Then the app's PadBindings turn it into Input's feeds: buttons to
// named buttons, the left stick to two eased axes, the right stick to the two per-frame look axes
// (its dead-zoned deflection times lookRate times the real frame time), triggers past a threshold
// to named buttons, and chosen buttons to the back key (Escape). Sticks use a radial dead zone:
// the stick's length, not each axis alone, decides whether it moves, so a diagonal is not cut to
// one axis near the centre.
//
// Add it before Input: its feeds then count in the same frame. Stick y is up (+1 pushed forward).
// Depends on engine/core and input.h.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mathx.h"
#include "engine/input/input.h"

namespace engine {

/// SDL's standard controller layout: A is the bottom face button, B the right one, X the left, Y the top.
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
/// Sticks in [-1, 1] (y up), triggers in [0, 1].
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// The enumerator's name ("A", "Start", "DpadUp"); PadButton::Count for any other text.
PadButton padButtonFromName(std::string_view name);
std::string_view padButtonName(PadButton button);
/// "LeftX" ... "RightTrigger"; PadAxis::Count for any other text.
PadAxis padAxisFromName(std::string_view name);
std::string_view padAxisName(PadAxis axis);

/// A stick with a radial dead zone: inside `deadZone` (of the stick's length) it reads 0; beyond
/// it the length is rescaled so the edge of the zone is 0 and full deflection is 1, keeping the
/// direction. A dead zone outside [0, 0.95] is clamped into it.
Vec2 radialDeadZone(Vec2 stick, float deadZone);

/// What pad input means to the app (see the top of this file). Empty names are not fed.
struct PadBindings {
  struct ButtonToName {
    PadButton button;
    std::string name;
    bool operator==(const ButtonToName&) const = default;
  };
  struct TriggerToName {
    PadAxis trigger;  // LeftTrigger or RightTrigger
    std::string name;
    bool operator==(const TriggerToName&) const = default;
  };
  std::vector<ButtonToName> buttons{};
  std::vector<TriggerToName> triggers{};
  std::vector<PadButton> backButtons{};  // held as the back key (Escape)
  std::string moveX{}, moveY{};          // left stick
  std::string lookX{}, lookY{};          // right stick, per-frame look axes
  float deadZone = 0.2f;                 // of the stick's length, both sticks
  float lookRate = 30.0f;                // look-axis units per second at full deflection
  bool invertLookY = false;
  float triggerThreshold = 0.5f;
  bool operator==(const PadBindings&) const = default;
};

class Gamepads : public EngineSystem {
 public:
  Gamepads();

  /// The current engine's Gamepads, or null.
  static Gamepads* instance();

  // ---- reads (latched this frame) ---------------------------------------------------------------
  /// Pads the platform reports connected (injection needs none).
  int connectedCount() const { return static_cast<int>(names_.size()); }
  /// The connected pads' names, by the platform's id.
  const std::map<int, std::string>& connected() const { return names_; }
  bool button(PadButton b) const { return held_[index(b)]; }
  bool buttonDown(PadButton b) const { return held_[index(b)] && !previous_[index(b)]; }
  bool buttonUp(PadButton b) const { return !held_[index(b)] && previous_[index(b)]; }
  /// The raw axis value (no dead zone).
  float axis(PadAxis a) const { return axes_[index(a)]; }
  /// The sticks with the bindings' radial dead zone.
  Vec2 leftStick() const;
  Vec2 rightStick() const;
  /// Whether the player used a pad this frame: a button held, a trigger past the threshold or a
  /// stick out of its dead zone.
  bool usedThisFrame() const { return used_; }

  void setBindings(PadBindings bindings) { bindings_ = std::move(bindings); }
  const PadBindings& bindings() const { return bindings_; }

  // ---- feeds (platform) ---------------------------------------------------------------------------
  void feedConnected(int id, std::string name);
  /// A pad went away: whatever it held is let go.
  void feedRemoved(int id);
  void feedButton(int id, PadButton b, bool down);
  void feedAxis(int id, PadAxis a, float value);

  // ---- injection (tests, the scripted driver): an extra pad that needs no connection ------------
  /// Holds or releases a button from the next frame on, until changed again.
  void injectButton(PadButton b, bool held) { feedButton(kInjectedPad, b, held); }
  /// Holds an axis at a value from the next frame on, until changed (0 lets it go).
  void injectAxis(PadAxis a, float value) { feedAxis(kInjectedPad, a, value); }

  void beginFrame() override;

 private:
  static constexpr size_t kButtonCount = static_cast<size_t>(PadButton::Count);
  static constexpr size_t kAxisCount = static_cast<size_t>(PadAxis::Count);
  static constexpr int kInjectedPad = -1;
  struct PadState {
    std::array<bool, kButtonCount> down{};
    std::array<bool, kButtonCount> pressed{};  // went down since the last latch
    std::array<float, kAxisCount> axes{};
  };
  template <class E>
  static size_t index(E e) { return static_cast<size_t>(e); }
  void latch();
  void feedInput(Input& input) const;
  bool triggerHeld(PadAxis trigger) const { return axis(trigger) >= bindings_.triggerThreshold; }

  std::map<int, PadState> pads_;
  std::map<int, std::string> names_;
  std::array<bool, kButtonCount> held_{};
  std::array<bool, kButtonCount> previous_{};
  std::array<float, kAxisCount> axes_{};
  bool used_ = false;
  bool backHeld_ = false;  // what was last fed as the back key
  PadBindings bindings_;
};

}  // namespace engine
