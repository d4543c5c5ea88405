#include "game/player/footstep_surfaces.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

// From a little above the soles, so ground the capsule's skin hovers over is still within reach.
constexpr float kRayLift = 0.2f;
constexpr float kRayReach = 0.5f;

}  // namespace

const FootstepLoops* stepsOn(const std::vector<SurfaceSteps>& surfaces, std::string_view tag) {
  for (const SurfaceSteps& s : surfaces)
    if (s.tag == tag) return &s.loops;
  return nullptr;
}

std::string groundSurfaceUnder(const engine::Vec3& feet, const engine::Collider* self, engine::LayerMask mask) {
  const engine::Vec3 from = feet + engine::kUp * kRayLift;
  // Casings lie on "Ignore Raycast": a shoe on one still sounds the floor under it.
  const engine::LayerMask solid = mask & ~engine::Layers::mask({"Ignore Raycast"});
  for (const engine::RaycastHit& hit :
       engine::Physics::raycastAll(from, -engine::kUp, kRayReach, solid, engine::QueryTriggers::Ignore))
    if (hit.collider.get() != self)
      if (const engine::GameObject* ground = hit.gameObject()) return ground->tag();
  return {};
}

}  // namespace game
