// Translation of SDL input events into the Input system's feeds: keys (the Android back key counts
// as Escape), the left mouse button as pointer 0, the right and middle ones as mouse buttons, mouse
// motion, touches as pointers 1 and up, and SDL's top-left window coordinates flipped into screen
// pixels with the origin at the bottom-left. What the keys and buttons mean is Input's bindings.
// Game controllers: each one SDL's controller database knows is opened when it is added (SDL
// reports those present at start as added too) and closed when removed; its buttons and axes go to
// Gamepads (sticks scaled to [-1, 1] with y up, triggers to [0, 1]).
// Besides input it reports quit requests and the app losing or regaining the player's attention.
// Depends on SDL2 and engine/input.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <optional>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"

namespace engine {

/// The engine key for an SDL key; Key::Unknown for keys the game does not map.
Key keyFromSdl(SDL_Keycode key);

/// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vec2 windowToScreen(Vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

/// The engine button for an SDL controller button; PadButton::Count for others.
PadButton padButtonFromSdl(SDL_GameControllerButton button);
/// The engine axis for an SDL controller axis; PadAxis::Count for others.
PadAxis padAxisFromSdl(SDL_GameControllerAxis axis);
/// An SDL axis reading as Gamepads takes it: sticks to [-1, 1] with y up, triggers to [0, 1].
float padAxisValue(PadAxis axis, Sint16 raw);

/// What the pump learned beyond input.
struct EventOutcome {
  bool quit = false;
  /// false: the window lost focus or was minimised, or the app is going to the background;
  /// true: focus came back, the window was restored, or the app is back in the foreground.
  std::optional<bool> focus;
};

/// What an event says about the app's focus (see EventOutcome::focus); empty for other events.
std::optional<bool> focusFromSdl(const SDL_Event& e);

/// Feeds SDL events into an Input. Keeps the finger-to-pointer numbering and whether the left
/// mouse button is held (its motion then moves pointer 0).
class SdlEventTranslator {
 public:
  SdlEventTranslator() = default;
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;
  ~SdlEventTranslator() { closeControllers(); }
  /// Closes the controllers it opened (before SDL's controller subsystem goes).
  void closeControllers();

  /// Handles one event; `input` may be null (events are then only checked for quit), and so may
  /// `pads` (controller events are then ignored).
  EventOutcome handle(const SDL_Event& e, Input* input, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                      Gamepads* pads = nullptr);

 private:
  int pointerFor(SDL_FingerID finger);
  void handleMouseButton(const SDL_MouseButtonEvent& b, Input& input, Vec2 at);
  void handleFinger(const SDL_TouchFingerEvent& f, Input& input, glm::ivec2 drawableSize);
  void handleController(const SDL_Event& e, Gamepads& pads);
  void openController(int deviceIndex, Gamepads& pads);
  void closeController(SDL_JoystickID id, Gamepads& pads);

  std::unordered_map<SDL_FingerID, int> fingers_;
  int nextPointer_ = 1;  // 0 is the mouse
  bool leftHeld_ = false;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
