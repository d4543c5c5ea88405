// Translation of SDL input events into the Input system's feeds: keys (the Android back key counts
// as Escape), the left mouse button as pointer 0, the right and middle ones as mouse buttons, mouse
// motion, touches as pointers 1 and up, and SDL's top-left window coordinates flipped into screen
// pixels with the origin at the bottom-left. What the keys and buttons mean is Input's bindings.
// Besides input it reports quit requests and the app losing or regaining the player's attention.
// Depends on SDL2 and engine/input.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

/// The engine key for an SDL key; Key::Unknown for keys the game does not map.
Key keyFromSdl(SDL_Keycode key);

/// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vec2 windowToScreen(Vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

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
  /// Handles one event; `input` may be null (events are then only checked for quit).
  EventOutcome handle(const SDL_Event& e, Input* input, glm::ivec2 windowSize, glm::ivec2 drawableSize);

 private:
  int pointerFor(SDL_FingerID finger);
  void handleMouseButton(const SDL_MouseButtonEvent& b, Input& input, Vec2 at);
  void handleFinger(const SDL_TouchFingerEvent& f, Input& input, glm::ivec2 drawableSize);

  std::unordered_map<SDL_FingerID, int> fingers_;
  int nextPointer_ = 1;  // 0 is the mouse
  bool leftHeld_ = false;
};

}  // namespace engine
