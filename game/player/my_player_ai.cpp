/*
 * Looks for a target each update when none is held, then either turns the camera one step toward
 * it or lets it go, so a lost target is searched for again on the next frame. The screen band
 * matters only when a target is taken; range and line of sight decide whether it is kept.
 */
#include "game/player/my_player_ai.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/actors/body_parts_damage.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

void myPlayerAi::awake() { instance = this; }

void myPlayerAi::start() { invokeRepeating("DropTarget", 1.0f, 1.0f); }

void myPlayerAi::DropTarget() { currentTarget = nullptr; }

void myPlayerAi::update() {
  if (!currentTarget) findTarget();
  // aimAt() comes last because it turns the camera as well as answering, so a moved look axis or
  // an empty target must stop the chain first.
  if (engine::Input::getAxis("Mouse Y") == 0.0f && currentTarget && aimAt(*currentTarget)) return;
  currentTarget = nullptr;
}

void myPlayerAi::findTarget() {
  const Vec3 self = transform().position();
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* enemy : GameObject::findGameObjectsWithTag("Enemy")) {
    if (enemy == &gameObject()) continue;
    const float d = glm::distance(self, enemy->transform().position());
    if (d < best) {  // strictly nearer: the first found keeps a tie
      best = d;
      nearest = enemy;
    }
  }
  if (!nearest) return;
  // Only the nearest enemy is tested: when it is outside the band, a farther one inside it is not
  // taken.
  if (inBand(nearest->transform().position())) {
    currentTarget = nearest;
    if (instance) instance->allowTargetAim = true;
  }
}

bool myPlayerAi::inBand(const Vec3& world) const {
  const engine::Camera* camera = fpcamera ? fpcamera->getComponentInChildren<engine::Camera>() : nullptr;
  if (!camera) return false;
  // z must be positive because a point behind the camera can still project into the band.
  const Vec3 p = camera->worldToViewportPoint(world);
  return p.z > 0.0f && p.x > kBandLeft && p.x < kBandRight;
}

namespace {

// An enemy stands on its feet: the view turns to its body zone, where a shot counts, if it has one.
Vec3 aimPoint(const GameObject& target) {
  for (const BodyPartsDamage* zone : target.getComponentsInChildren<BodyPartsDamage>())
    if (zone->gameObject().compareTag("Body")) return zone->transform().position();
  return target.transform().position();
}

}  // namespace

// Turns the camera toward `target` when nothing stands between it and the player; false lets go.
bool myPlayerAi::aimAt(const GameObject& target) {
  const Vec3 self = transform().position();
  const Vec3 to = target.transform().position();
  const float d = glm::distance(self, to);
  if (!allowTargetAim || d <= 0.0f || !fpcamera) return false;
  const Vec3 u = (to - self) / d;
  engine::RaycastHit hit;
  // With the player at the origin and the target at (0, 0, 10), the ray starts at (0, 1, 9) and
  // runs back along -z.
  if (!engine::Physics::raycast(to + engine::kUp - u, -u, engine::kInfinity, hit)) return false;
  const GameObject* seen = hit.gameObject();
  if (!seen || !seen->compareTag("Player") || d >= kReach) return false;
  engine::Transform& eye = fpcamera->transform();
  const engine::Quat look = engine::lookRotation(aimPoint(target) - eye.position(), engine::kUp);
  // The factor is a share of the angle left, so the turn eases in: a 0.02 s frame covers 6
  // percent.
  eye.setRotation(engine::slerp(eye.rotation(), look, kTurnRate * engine::Time::deltaTime()));
  return true;
}

const engine::MessageTable* myPlayerAi::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("DropTarget", &myPlayerAi::DropTarget);
  return &table;
}

}  // namespace game
