/*
 * Hands the fixed path to a tween on its own transform.
 */
#include "game/cameras/camera_moving.h"

#include "engine/tween/tween.h"

namespace game {

void CameraMoving::start() { engine::moveAlongPath(transform(), {kPath.begin(), kPath.end()}, kDuration); }

}  // namespace game
