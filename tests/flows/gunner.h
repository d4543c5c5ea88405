// A player's hands for flows: each frame it turns the look axes toward the body of the nearest
// enemy in plain sight and holds the fire button while the crosshair is on it, turning on the spot
// to find one when none is in sight. It only feeds the input layer, as the touch controls would:
// no message reaches the enemies from here.
#pragma once

#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"

namespace flows {

class Gunner : public engine::EngineSystem {
 public:
  int shotFrames = 0;  // frames the trigger was held

  void lateFrame(float) override {
    auto& input = *engine::Engine::current().system<engine::Input>();
    engine::GameObject* eye = engine::GameObject::findWithTag("MainCamera");
    engine::GameObject* player = engine::GameObject::findWithTag("Player");
    auto* yaw = player ? player->getComponent<game::playerrotate>() : nullptr;
    auto* pitch = eye && eye->transform().parent() ? eye->transform().parent()->gameObject().getComponent<game::camerarotate>() : nullptr;
    if (!eye || !yaw || !pitch || !player->activeInHierarchy()) return release(input);
    const engine::Vec3 from = eye->transform().position();
    const std::optional<engine::Vec3> target = nearestBodyInSight(from);
    if (!target) {
      input.injectAxis("Mouse X", kScanTurn / yaw->normalSens);
      input.injectAxis("Mouse Y", -pitchOf(eye->transform().forward()) * kGain / pitch->normalSens);
      return releaseTrigger(input);
    }
    const engine::Vec3 want = glm::normalize(*target - from), have = eye->transform().forward();
    const float yawError = wrap(yawOf(want) - yawOf(have)), pitchError = pitchOf(want) - pitchOf(have);
    input.injectAxis("Mouse X", yawError * kGain / yaw->normalSens);
    input.injectAxis("Mouse Y", pitchError * kGain / pitch->normalSens);
    const bool onTarget = std::abs(yawError) < kOnTargetDegrees && std::abs(pitchError) < kOnTargetDegrees;
    input.injectButton("Fire1", onTarget);
    if (onTarget) ++shotFrames;
  }

 private:
  static constexpr float kGain = 0.3f;
  static constexpr float kScanTurn = 4.0f;  // degrees a frame while nothing is in sight
  static constexpr float kOnTargetDegrees = 1.5f;

  static float yawOf(const engine::Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
  static float pitchOf(const engine::Vec3& d) { return glm::degrees(std::asin(engine::clamp(d.y, -1.0f, 1.0f))); }
  static float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

  /// The body zone of the nearest living enemy that a ray from `from` reaches first.
  static std::optional<engine::Vec3> nearestBodyInSight(const engine::Vec3& from) {
    std::optional<engine::Vec3> best;
    float bestDistance = 1e9f;
    for (engine::GameObject* enemy : engine::GameObject::findGameObjectsWithTag("Enemy")) {
      auto* health = enemy->getComponent<game::EnemyDamageController>();
      if (!health || health->dead() || !enemy->activeInHierarchy()) continue;
      for (auto* zone : enemy->getComponentsInChildren<game::BodyPartsDamage>()) {
        if (zone->gameObject().tag() != "Body") continue;
        const engine::Vec3 at = zone->transform().position();
        const float distance = glm::length(at - from);
        engine::RaycastHit hit;
        const bool seen = engine::Physics::raycast(from, (at - from) / distance, distance + 1.0f, hit) &&
                          hit.gameObject() == &zone->gameObject();
        if (seen && distance < bestDistance) bestDistance = distance, best = at;
      }
    }
    return best;
  }

  void release(engine::Input& input) {
    input.injectAxis("Mouse X", 0.0f);
    input.injectAxis("Mouse Y", 0.0f);
    releaseTrigger(input);
  }
  static void releaseTrigger(engine::Input& input) { input.injectButton("Fire1", false); }
};

}  // namespace flows
