// CameraSwitching: an empty component that marks the panel holding the view buttons; the switching
// itself is CameraChaing's. buildCameraViewButtons builds that panel for a train HUD: three buttons
// down the left edge, above the move joystick, each calling CameraChaing::CameraSwitching with its
// view number. Depends on the engine core, engine/ui, game/scenes/scene_ui and camera_chaing.h.
#pragma once

#include "engine/core/engine.h"

namespace game {

class CameraChaing;

class CameraSwitching : public engine::Component {};

/// Names of the view buttons, by view number (what scripted flows tap).
inline constexpr const char* kCameraViewButtons[3] = {"CameraView0", "CameraView1", "CameraView2"};

/// The "CameraSwitching" panel of view buttons on a HUD canvas (kept to the safe area by the caller's
/// canvas); the buttons call `views.CameraSwitching(0..2)` while `views` is there.
engine::GameObject& buildCameraViewButtons(engine::Transform& hud, CameraChaing& views);

}  // namespace game
