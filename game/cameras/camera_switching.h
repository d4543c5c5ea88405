// CameraSwitching: an empty component. The train scene's view-button panel carries it as a marker
// of where the view buttons live; the switching itself is CameraChaing's.
// Depends on the engine core.
#pragma once

#include "engine/core/engine.h"

namespace game {

class CameraSwitching : public engine::Component {};

}  // namespace game
