// KillPopup: keeps a body kill's popup over the spot where the enemy died. The popup is a UI element
// moved under a canvas (the object tagged "CanvasToChild") with its world position kept; every late
// frame it is pinned at that position's screen point, and hidden while the spot is behind the main
// camera. Depends on engine core, render (Camera) and ui.
#pragma once

#include "engine/core/component.h"

namespace game {

class KillPopup : public engine::Component {
 public:
  void lateUpdate() override;
};

}  // namespace game
