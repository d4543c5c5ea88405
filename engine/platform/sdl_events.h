// Translation of SDL input events into the Input system's feeds: keys (the Android back key counts
// as Escape), the mouse as pointer 0 plus look motion, touches as pointers 1 and up, and SDL's
// top-left window coordinates flipped into screen pixels with the origin at the bottom-left.
// Depends on SDL2 and engine/input.
#pragma once

#include <SDL2/SDL_events.h>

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
};

/// Feeds SDL events into an Input. Keeps the finger-to-pointer numbering and the held mouse buttons.
class SdlEventTranslator {
 public:
  /// Handles one event; `input` may be null (events are then only checked for quit).
  EventOutcome handle(const SDL_Event& e, Input* input, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  /// Per-frame feeds that must be repeated while held (the right button aims).
  void feedHeld(Input& input) const;

 private:
  int pointerFor(SDL_FingerID finger);
  void handleMouseButton(const SDL_MouseButtonEvent& b, Input& input, Vec2 at);
  void handleFinger(const SDL_TouchFingerEvent& f, Input& input, glm::ivec2 drawableSize);

  std::unordered_map<SDL_FingerID, int> fingers_;
  int nextPointer_ = 1;  // 0 is the mouse
  bool leftHeld_ = false;
  bool rightHeld_ = false;
};

}  // namespace engine
