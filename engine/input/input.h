// Input: named virtual axes and buttons, keys, and pointers (mouse and touches), fed by the platform
// layer, by the on-screen touch controls (as InputSources), or injected by tests and bots.
// Depends on engine/core.
//
// Names the game uses: axes "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1"; buttons
// "Fire1", "Aim", "Reload", "ThrowGrenade", "Melee", "Jump", "Crouch". The back key is Escape (the
// platform feeds Android's back key as Escape). Every held button also reads as an axis of its name
// at 1, so "Fire1" held gives getAxis("Fire1") == 1 whichever way it is pressed.
//
// Desktop mapping (built in; the platform only feeds raw keys and the mouse):
//   W/S or Up/Down      "Vertical" (+1 forward)       A/D or Left/Right  "Horizontal" (+1 right)
//   mouse motion        "Mouse X"/"Mouse Y", only while the cursor is Locked, per-frame pixels
//                       times mouseSensitivity() (+Y is the mouse moved up)
//   left mouse          while the cursor is Locked at the press: "Fire1" (button and axis), and the
//                       press is no pointer; otherwise pointer 0 (so menus and the on-screen
//                       controls can be clicked). A press keeps its role until released.
//   right mouse         "Aim" (the platform feeds it as a held button)
//   R "Reload"   G "ThrowGrenade"   V or F "Melee"   Space "Jump"   C or LeftCtrl "Crouch"
//
// One frame: beginFrame takes everything fed or injected since the previous frame and turns pointer
// events into phases (so the UI can deliver them to the touch controls); afterBeginFrame then asks
// every source and composes the virtual state: held this frame, went down (held now, not last
// frame), went up (the reverse), raw and eased axis values. Edges therefore last exactly one frame,
// and a finger on a touch control counts in the very frame it lands, like an injected press. A press
// and release that both arrive between two frames count as held for one frame (a quick tap is never
// lost); a pointer that goes down and up between frames shows Began in one frame and Ended in the
// next. Register the platform before Input and the UI system after it. Systems that read virtual
// axes or buttons in their own beginFrame see the previous frame's state.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mathx.h"

namespace engine {

/// Keys the desktop build maps (a small, stable set; the platform layer translates SDL keys).
enum class Key {
  Unknown, W, A, S, D, Q, E, R, F, G, C, V, Space, LeftShift, LeftCtrl, Escape, Return, Tab,
  Up, Down, Left, Right, Num1, Num2, Num3, Num4, P, M, Count
};

enum class PointerPhase { Began, Moved, Stationary, Ended };

/// One finger or the mouse (id 0 for the left mouse button) this frame.
struct Pointer {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
  PointerPhase phase = PointerPhase::Began;
};

enum class CursorLockMode {
  None,      // free, the mouse is a pointer
  Locked,    // hidden in the window centre; motion turns the view, the left button fires
  Confined,  // free but kept inside the window
};

/// How an axis eases toward its target in getAxis (getAxisRaw is always the target).
struct AxisSettings {
  float sensitivity = 0.0f;  // units per second toward a non-zero target; 0 = no easing
  float gravity = 0.0f;      // units per second back to 0 once the input is gone
  bool snap = false;         // a reversed input restarts from 0 instead of easing through it
  bool delta = false;        // per-frame movement (look): sources add up unclamped, never eased
};

namespace detail {
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
}  // namespace detail

/// The virtual axes and buttons of one frame while they are put together; sources add to it.
class InputFrame {
 public:
  /// Adds to an axis target; several contributions add up (clamped to [-1, 1] unless a delta axis).
  void addAxis(std::string_view name, float value);
  void holdButton(std::string_view name);

 private:
  friend class Input;
  struct Axis {
    AxisSettings settings;
    float target = 0.0f;    // sum of this frame's contributions
    float raw = 0.0f;       // target, clamped unless a delta axis
    float value = 0.0f;     // eased
    float previous = 0.0f;  // eased value of the previous frame
  };
  struct Button {
    bool held = false;
    bool previous = false;
  };
  Axis& axis(std::string_view name);
  Button& button(std::string_view name);
  void clear();
  /// Turns the targets into raw and eased values; held buttons add 1 to their axis first.
  void settle(float dt);
  /// The frame's values become the previous ones.
  void advance();

  detail::NameMap<Axis> axes_;
  detail::NameMap<Button> buttons_;
};

/// Something that holds axes or buttons while it is registered (the on-screen touch controls).
/// Input asks every source once a frame, in afterBeginFrame; a change made later counts from the
/// next frame on.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void contribute(InputFrame& frame) const = 0;
};

class Input : public EngineSystem {
 public:
  Input();

  /// The current engine's Input, or null when it has none (every static read then gives 0/false).
  static Input* instance();

  // ---- reads (game code) --------------------------------------------------------------------
  /// Eased axis value (keyboard and stick axes ease in and out; delta and button axes are raw).
  static float getAxis(std::string_view name);
  /// This frame's axis target: [-1, 1], or the per-frame movement for "Mouse X"/"Mouse Y".
  static float getAxisRaw(std::string_view name);
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  static bool getKey(Key k);
  static bool getKeyDown(Key k);
  static bool getKeyUp(Key k);
  static bool backPressed() { return getKeyDown(Key::Escape); }
  /// The pointers of this frame (held ones, plus those that ended this frame), oldest first.
  static const std::vector<Pointer>& pointers();

  static bool cursorLocked();
  /// Locked or None.
  static void setCursorLocked(bool locked);
  static CursorLockMode cursorLockMode();
  static void setCursorLockMode(CursorLockMode mode);
  static bool cursorVisible();
  static void setCursorVisible(bool visible);

  // ---- settings -------------------------------------------------------------------------------
  /// Horizontal and Vertical ease at 3 units/s with snap; Mouse X/Y are delta axes; others raw.
  void setAxisSettings(std::string_view name, const AxisSettings& settings);
  /// "Mouse X"/"Mouse Y" units per pixel of mouse motion (default 0.1).
  void setMouseSensitivity(float unitsPerPixel) { mouseSensitivity_ = unitsPerPixel; }
  float mouseSensitivity() const { return mouseSensitivity_; }

  // ---- feeds (platform layer) ---------------------------------------------------------------
  /// Adds to an axis for one frame only: the next one whose beginFrame latches it (this very frame
  /// when fed before Input's beginFrame, as the Platform does). Several feeds add up (clamped).
  void feedAxis(std::string_view name, float value);
  /// Holds a button for one frame only, latched like feedAxis (call every frame it stays held).
  void feedButton(std::string_view name, bool held);
  /// A key went down or up; it stays as fed until the opposite event.
  void feedKey(Key k, bool down);
  /// Relative mouse motion in pixels, y up.
  void feedMouseMotion(Vec2 delta);
  /// Pointer 0 is the left mouse button (see the desktop mapping); touches use other ids.
  void feedPointerDown(int id, Vec2 position);
  void feedPointerMove(int id, Vec2 position);
  void feedPointerUp(int id, Vec2 position);

  // ---- sources (touch controls; registered while enabled, exact through onEnable/onDisable) --
  void addSource(const InputSource& source);
  void removeSource(const InputSource& source);

  // ---- injection (tests, bots, the scripted driver) -----------------------------------------
  /// Holds an axis at a value from the next frame on, until cleared (value 0 clears it).
  void injectAxis(std::string_view name, float value);
  /// Holds or releases a named button from the next frame on, until changed again.
  void injectButton(std::string_view name, bool held);
  void injectKey(Key k, bool down);
  /// A pointer goes down at `position` in the next frame and up in the one after. Taps on one id
  /// less than two frames apart are not merged: each waits for the previous one to end.
  void injectTap(Vec2 position, int id = 100);

  void beginFrame() override;
  void afterBeginFrame() override;

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  using KeyFlags = std::array<bool, kKeyCount>;

  struct Contact {
    int id = 0;
    Vec2 pressPosition{0.0f};
    Vec2 position{0.0f};
    Vec2 reported{0.0f};  // position given out in the last frame
    bool beginPending = true;
    bool endPending = false;
    bool endReported = false;
  };
  /// A held source whose press may be shorter than one frame (keys, the mouse's fire button).
  struct Switch {
    bool down = false;       // as last fed
    bool pressed = false;    // went down since the last frame began
    bool heldFrame = false;  // held in this frame
    void press(bool on);
    void latch();
  };
  /// An injected axis: set any time, seen from the next frame on.
  struct HeldAxis {
    float next = 0.0f;
    float frame = 0.0f;
  };

  static const InputFrame::Axis* readAxis(std::string_view name);
  static const InputFrame::Button* readButton(std::string_view name);
  void latchHolds();
  void latchPointers();
  void compose();
  void addDesktop(InputFrame& frame) const;
  Contact* latestContact(int id);

  InputFrame frame_;
  float frameDt_ = 0.0f;

  // Feeds since the previous frame began, and the ones of this frame.
  detail::NameMap<float> pendingAxes_, frameAxes_;
  detail::NameMap<bool> pendingButtons_, frameButtons_;
  Vec2 pendingMouseDelta_{0.0f}, frameMouseDelta_{0.0f};

  detail::NameMap<HeldAxis> injectedAxes_;
  detail::NameMap<Switch> injectedButtons_;
  std::array<Switch, kKeyCount> injectedKeys_{};

  std::array<Switch, kKeyCount> keys_{};
  KeyFlags keysHeld_{};
  KeyFlags keysPrevious_{};
  Switch mouseFire_;
  bool mousePressIsPointer_ = true;
  float mouseSensitivity_ = 0.1f;
  CursorLockMode lockMode_ = CursorLockMode::None;
  bool lockedThisFrame_ = false;  // mouse motion looks only in frames that began locked
  bool cursorVisible_ = true;

  std::vector<Contact> contacts_;
  std::vector<Pointer> pointers_;
  std::vector<const InputSource*> sources_;
};

}  // namespace engine
