// The train missions' primitive art, each mesh merged from coloured parts so it draws in one call:
// the locomotive's body and its cab seen from inside, a freight wagon, a derailed wagon for a
// blockade, a station platform with its shelter, a buffer stop, a signal lamp and the roadside trees.
// Pivots sit on the rails' level at the object's centre, the locomotive's front along +Z. Also the
// two steps every train builder places its pieces with. Depends on engine core and engine/render.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"

namespace game {

/// A new object `name` under `parent` at the local position `at`.
engine::GameObject& placePiece(const std::string& name, engine::Transform& parent, engine::Vec3 at);
/// Draws `o` with `mesh` in its vertex colours, lit by the scene's lights or glowing (`lit` false).
void drawPiece(engine::GameObject& o, std::shared_ptr<engine::Mesh> mesh, bool lit = true);

// The locomotive's measures (metres, from its pivot): the cab is at its front.
inline constexpr float kCabFloor = 1.3f;     // above the rails
inline constexpr float kCabSeatZ = 2.2f;     // the rider stands here, looking ahead
inline constexpr float kLocoFront = 4.5f;
inline constexpr float kLocoBack = -7.5f;
inline constexpr float kWagonLength = 10.0f;

std::shared_ptr<engine::Mesh> locomotiveMesh();
/// The cab's inside: floor, console, pillars, roof and back wall, their faces turned inwards.
std::shared_ptr<engine::Mesh> cabInteriorMesh();
std::shared_ptr<engine::Mesh> wagonMesh(const engine::Vec4& paint);
std::shared_ptr<engine::Mesh> derailedWagonMesh();
std::shared_ptr<engine::Mesh> platformMesh(float length);
std::shared_ptr<engine::Mesh> bufferStopMesh();
/// A lamp head of `colour`, glowing bright enough to read at a distance.
std::shared_ptr<engine::Mesh> signalLampMesh(const engine::Vec4& colour);
std::shared_ptr<engine::Mesh> lampGlowMesh();

}  // namespace game
