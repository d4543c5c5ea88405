/*
 * Pointer clicks and clicks from code share one path, so both obey the interactable check.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::press() {
  if (isInteractable()) onClick_.invoke();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

}  // namespace engine
