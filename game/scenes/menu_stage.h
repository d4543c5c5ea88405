// The 3D stage behind the menu screens: a camera at eye height looking level along +Z, where the
// screens' character and gun displays stand 3 to 4 m ahead, a ground and props set around a clear
// middle. Depends on engine core/render/audio.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/mathx.h"
#include "engine/render/mesh.h"

namespace game {

/// The menu camera's eye; it looks level along +Z.
inline constexpr engine::Vec3 kMenuCameraEye{0.0f, 1.6f, 0.0f};

/// "Main Camera" (tag "MainCamera") at kMenuCameraEye with the audio listener.
engine::GameObject& buildMenuCamera();

/// A prop of the stage: `mesh` at `at`, turned `yaw` degrees about the vertical.
engine::GameObject& placeProp(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Vec3 at, float yaw);

/// The stage's ground: a plane of `colour` reaching 40 m ahead of the camera.
void placeGround(engine::Vec4 colour);

}  // namespace game
