/*
 * Takes SDL events one at a time and turns them into feed calls on Input and Gamepads, handing
 * quit and focus news back to the caller. handle() reads quit and focus first, then offers the
 * event to the controller code, and last, when there is an Input, to the keyboard, mouse and
 * finger code. Free functions do the stateless part: table lookups, axis scaling and flipping
 * coordinates to a bottom-left origin. The translator keeps what must outlive one event: whether
 * the left button is down, which pointer number each finger has, and the open controllers by
 * instance id.
 */
#include "engine/platform/sdl_events.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  Key key;
};

// These are keycodes, not scancodes, so an entry follows the player's keyboard layout rather than
// a position on the keyboard. Shift and Ctrl are listed for the left side only; the right-hand
// ones come out as Key::Unknown.
constexpr KeyPair kKeys[] = {
    {SDLK_w, Key::W},           {SDLK_a, Key::A},           {SDLK_s, Key::S},
    {SDLK_d, Key::D},           {SDLK_q, Key::Q},           {SDLK_e, Key::E},
    {SDLK_r, Key::R},           {SDLK_f, Key::F},           {SDLK_g, Key::G},
    {SDLK_c, Key::C},           {SDLK_v, Key::V},           {SDLK_p, Key::P},
    {SDLK_m, Key::M},           {SDLK_SPACE, Key::Space},   {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_LCTRL, Key::LeftCtrl}, {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return}, {SDLK_TAB, Key::Tab},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_1, Key::Num1},        {SDLK_2, Key::Num2},        {SDLK_3, Key::Num3},
    {SDLK_4, Key::Num4},
};

struct PadButtonPair {
  SDL_GameControllerButton sdl;
  PadButton button;
};

constexpr PadButtonPair kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

struct PadAxisPair {
  SDL_GameControllerAxis sdl;
  PadAxis axis;
};

constexpr PadAxisPair kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

}  // namespace

PadButton padButtonFromSdl(SDL_GameControllerButton button) {
  for (const PadButtonPair& p : kPadButtons)
    if (p.sdl == button) return p.button;
  return PadButton::Count;
}

PadAxis padAxisFromSdl(SDL_GameControllerAxis axis) {
  for (const PadAxisPair& p : kPadAxes)
    if (p.sdl == axis) return p.axis;
  return PadAxis::Count;
}

float padAxisValue(PadAxis axis, Sint16 raw) {
  // Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, hence the
  // clamp. SDL's triggers run from 0 to 32767 and so land in 0 to 1 by the same division.
  const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  // SDL's sticks read +y pulled back (down); ours read +y pushed forward.
  return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

void SdlEventTranslator::closeControllers() {
  // Gamepads is not told about these closings. Emptying the map afterwards lets the destructor
  // call this again after an explicit call without closing a controller twice.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
}

Key keyFromSdl(SDL_Keycode key) {
  for (const KeyPair& p : kKeys)
    if (p.sdl == key) return p.key;
  return Key::Unknown;
}

Vec2 windowToScreen(Vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // A window with no area would make the division below divide by zero, so the origin is returned
  // instead.
  if (windowSize.x <= 0 || windowSize.y <= 0) return Vec2(0.0f);
  const Vec2 scale = Vec2(drawableSize) / Vec2(windowSize);
  // The flip is done in window units before scaling. With an 800x600 window and a 1600x1200
  // drawable, the point (100, 50) becomes (200, (600 - 50) * 2) = (200, 1100).
  return {windowPoint.x * scale.x, (static_cast<float>(windowSize.y) - windowPoint.y) * scale.y};
}

// Several events can give the same answer in a row, such as the "will" and "did" background pair,
// so the result is a state and not a change.
std::optional<bool> focusFromSdl(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return false;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return true;
    case SDL_WINDOWEVENT: break;
    default: return std::nullopt;
  }
  // The window member of the event union is valid only for SDL_WINDOWEVENT; the other types have
  // returned by now.
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return std::nullopt;
  }
}

EventOutcome SdlEventTranslator::handle(const SDL_Event& e, Input* input, glm::ivec2 windowSize,
                                        glm::ivec2 drawableSize, Gamepads* pads) {
  EventOutcome out;
  if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) out.quit = true;
  out.focus = focusFromSdl(e);
  if (pads) handleController(e, *pads);
  // Quit, focus and controllers are dealt with above, so they work without an Input. The held
  // button and finger numbers are then left untouched.
  if (!input) return out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats key-down while a key is held; dropping the repeats gives Input one press for
      // each hold.
      if (e.key.repeat) break;
      if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::Unknown) input->feedKey(k, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
      // Relative motion has its y negated to point up, but stays in window units; only pointer
      // positions are scaled to drawable pixels.
      input->feedMouseMotion(Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
      if (leftHeld_)
        input->feedPointerMove(0, windowToScreen(Vec2(e.motion.x, e.motion.y), windowSize, drawableSize));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse clicks out of touches. Letting them through would press pointer 0
      // alongside the finger's own pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      handleMouseButton(e.button, *input, windowToScreen(Vec2(e.button.x, e.button.y), windowSize, drawableSize));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(e.tfinger, *input, drawableSize);
      break;
    default:
      break;
  }
  return out;
}

void SdlEventTranslator::handleMouseButton(const SDL_MouseButtonEvent& b, Input& input, Vec2 at) {
  const bool down = b.type == SDL_MOUSEBUTTONDOWN;
  if (b.button == SDL_BUTTON_RIGHT) input.feedMouseButton(MouseButton::Right, down);
  if (b.button == SDL_BUTTON_MIDDLE) input.feedMouseButton(MouseButton::Middle, down);
  if (b.button != SDL_BUTTON_LEFT) return;
  // Remembered so that mouse motion moves pointer 0 only between this press and its release.
  leftHeld_ = down;
  if (down) input.feedPointerDown(0, at);
  else input.feedPointerUp(0, at);
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& f, Input& input, glm::ivec2 drawableSize) {
  // SDL gives fingers in 0..1 of the window with the origin at the top-left.
  const Vec2 at{f.x * static_cast<float>(drawableSize.x), (1.0f - f.y) * static_cast<float>(drawableSize.y)};
  // With a 1000x2000 drawable, a finger at (0.25, 0.1) is at (250, 1800) here.
  const int id = pointerFor(f.fingerId);
  if (f.type == SDL_FINGERDOWN) input.feedPointerDown(id, at);
  else if (f.type == SDL_FINGERMOTION) input.feedPointerMove(id, at);
  else {
    input.feedPointerUp(id, at);
    fingers_.erase(f.fingerId);
    // Numbering restarts only once no finger is down, so two fingers on the screen never share a
    // number. If 1 and 2 are down and 1 lifts, the next touch is 3; after all have lifted it is 1
    // again.
    if (fingers_.empty()) nextPointer_ = 1;
  }
}

void SdlEventTranslator::handleController(const SDL_Event& e, Gamepads& pads) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL puts a device index in `which`; the removed, button and axis
      // events carry the instance id instead.
      openController(e.cdevice.which, pads);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(e.cdevice.which, pads);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pads.feedButton(e.cbutton.which, padButtonFromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                      e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const PadAxis axis = padAxisFromSdl(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      pads.feedAxis(e.caxis.which, axis, padAxisValue(axis, e.caxis.value));
      break;
    }
    default:
      break;
  }
}

void SdlEventTranslator::openController(int deviceIndex, Gamepads& pads) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    logWarning("PLATFORM: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  // Device indices shift as controllers come and go, while the instance id stays with this
  // connection and is what later events name, so it keys the map and the Gamepads feeds.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (auto [it, added] = controllers_.try_emplace(id, controller); !added) {
    SDL_GameControllerClose(controller);  // already open: SDL counts opens, keep one
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  pads.feedConnected(id, name ? name : "game controller");
  logInfo("PLATFORM: game controller connected: {}", name ? name : "(no name)");
}

void SdlEventTranslator::closeController(SDL_JoystickID id, Gamepads& pads) {
  const auto it = controllers_.find(id);
  // A device that was never opened here was never announced to Gamepads, so its removal is not
  // passed on either.
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  pads.feedRemoved(id);
  logInfo("PLATFORM: game controller removed");
}

int SdlEventTranslator::pointerFor(SDL_FingerID finger) {
  // try_emplace leaves a known finger's number alone, so the counter moves on only for a new
  // finger.
  auto [it, added] = fingers_.try_emplace(finger, nextPointer_);
  if (added) ++nextPointer_;
  return it->second;
}

}  // namespace engine
