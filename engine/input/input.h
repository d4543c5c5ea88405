// Input: named virtual axes and buttons, keys, and pointers (mouse and touches), fed by the platform
// layer, by the on-screen touch controls (as InputSources), or injected by tests and bots.
// Depends on engine/core.
//
// Axis and button names are the app's: the engine names none. Every held button also reads as an
// axis of its name at 1, so a "Fire" button held gives getAxis("Fire") == 1 whichever way it is
// pressed. The back key is Escape (the platform feeds Android's back key as Escape).
//
// Keys and the mouse reach named buttons and axes through the bindings the app hands to
// setBindings (the platform only feeds raw keys, mouse buttons and motion); with none, keys read
// only as keys:
//   key to button       held while the key is
//   keys to axis        +1 while a positive key is held, -1 for a negative one, 0 for both
//   mouse motion        the two bound axes, only while the cursor is Locked, per-frame pixels times
//                       mouseSensitivity() (+Y is the mouse moved up)
//   left mouse          while the cursor is Locked at the press: its bound buttons, and the press
//                       is no pointer; otherwise pointer 0 (so menus and the on-screen controls can
//                       be clicked). A press keeps its role until released.
//   right, middle mouse their bound buttons, while held
// The bindings also say how named axes ease (AxisSettings); an axis neither they nor
// setAxisSettings set up reads its target, clamped to [-1, 1].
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

/// The key written as in data files: the enumerator's name ("W", "Space", "LeftCtrl", "Num1");
/// Key::Unknown for any other text.
Key keyFromName(std::string_view name);
/// The name keyFromName reads; empty for Unknown and Count.
std::string_view keyName(Key key);

enum class MouseButton { Left, Right, Middle, Count };

/// "Left", "Right" or "Middle"; MouseButton::Count for any other text.
MouseButton mouseButtonFromName(std::string_view name);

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
  bool operator==(const AxisSettings&) const = default;
};

/// Which keys and mouse buttons hold which named buttons and move which named axes, and how the
/// named axes ease (see the top of this file).
struct InputBindings {
  enum class Side { Positive, Negative };
  struct KeyToButton {
    Key key;
    std::string button;
    bool operator==(const KeyToButton&) const = default;
  };
  struct KeyToAxis {
    Key key;
    std::string axis;
    Side side = Side::Positive;
    bool operator==(const KeyToAxis&) const = default;
  };
  struct MouseToButton {
    MouseButton mouse;
    std::string button;
    bool operator==(const MouseToButton&) const = default;
  };
  struct NamedAxis {
    std::string name;
    AxisSettings settings;
    bool operator==(const NamedAxis&) const = default;
  };

  std::vector<NamedAxis> axes{};
  std::vector<KeyToButton> keyButtons{};
  std::vector<KeyToAxis> keyAxes{};
  std::vector<MouseToButton> mouseButtons{};
  std::string mouseXAxis{}, mouseYAxis{};  // moved by mouse motion while locked; empty: not bound
  bool operator==(const InputBindings&) const = default;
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
  /// Whether the player touches the screen rather than pointing with a mouse, as the app decides
  /// (from the platform's touch devices or a switch of its own): there is then no cursor to free,
  /// so the back key can mean "back". False until set, and with no Input.
  static bool touchScreen();
  void setTouchScreen(bool touch) { touchScreen_ = touch; }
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
  /// Replaces the bindings, from the next frame on. Axes the old bindings named go back to no
  /// easing; those the new ones name take their settings.
  void setBindings(InputBindings bindings);
  const InputBindings& bindings() const { return bindings_; }
  /// One axis's easing (no easing until set or bound).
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
  /// The right or middle mouse button went down or up; it stays as fed until the opposite event.
  /// The left button is pointer 0 (feedPointerDown/Up), whose presses hold the left button's
  /// bindings while the cursor is locked.
  void feedMouseButton(MouseButton button, bool down);
  /// Pointer 0 is the left mouse button (see the mouse bindings); touches use other ids.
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
  static constexpr size_t kMouseButtonCount = static_cast<size_t>(MouseButton::Count);
  using KeyFlags = std::array<bool, kKeyCount>;
  /// The keys of one axis in the bindings, gathered so opposite keys can cancel.
  struct BoundAxis {
    std::string axis;
    std::vector<Key> positive{}, negative{};
  };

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
  void addBound(InputFrame& frame) const;
  bool anyKeyHeld(const std::vector<Key>& keys) const;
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
  std::array<Switch, kMouseButtonCount> mouseButtons_{};  // the left one only while locked at the press
  bool mousePressIsPointer_ = true;
  float mouseSensitivity_ = 0.1f;
  CursorLockMode lockMode_ = CursorLockMode::None;
  bool lockedThisFrame_ = false;  // mouse motion looks only in frames that began locked
  bool cursorVisible_ = true;
  bool touchScreen_ = false;

  InputBindings bindings_;
  std::vector<BoundAxis> boundAxes_;

  std::vector<Contact> contacts_;
  std::vector<Pointer> pointers_;
  std::vector<const InputSource*> sources_;
};

}  // namespace engine
