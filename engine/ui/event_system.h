// Pointer events for UI components. A Component that also derives PointerHandler and sits on an
// object with a RectTransform (under an active Canvas) receives the events of the pointers that hit
// its rect; UiSystem reads Input::pointers() each frame and dispatches them. Depends on engine/core.
//
// Routing, per pointer (each finger separately, multi-touch safe):
//   down   the top-most raycast target under the pointer when it goes down, and every handler on
//          that object; if none is there, the nearest ancestor that has one.
//   drag   each frame the pointer moves while held, to the handler that got the down (even when the
//          pointer has left its rect).
//   up     when the pointer is released, to the handler that got the down.
//   click  after up, only if the pointer is released over the same object that got the down.
//   enter/exit  when the top-most object under the pointer changes (mouse hover and touches).
// A handler on an inactive object or a disabled component never receives anything.
#pragma once

#include "engine/core/mathx.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  Vec2 delta{0.0f};          // movement since the last frame, pixels
  Vec2 pressPosition{0.0f};  // where the pointer went down
  GameObject* pressed = nullptr;  // the object that received the down (valid during the call only)
};

/// Mix into a Component to receive pointer events for its object's rect. All hooks are optional.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}
};

}  // namespace engine
