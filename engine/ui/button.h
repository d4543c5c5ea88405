// Button: a Selectable that calls its click handlers when a pointer that went down on it is
// released over it, while it is interactable. Depends on selectable.h and ui_event.h.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<>& onClick() { return onClick_; }
  /// Clicks the button from code, with the same rule as a tap (does nothing unless interactable).
  void press();

  void onPointerClick(const PointerEventData& e) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine
