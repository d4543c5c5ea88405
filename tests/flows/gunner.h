// A player's hands for flows: each frame it turns the look axes toward the body of the nearest
// enemy in plain sight and holds the fire button while the crosshair is on it; when none is in
// sight it turns toward the nearest one and walks to it by the stick, stepping sideways around
// what stops it; after `stopAfterKills` kills of the level it lets go of the controls for good.
// It only feeds the input layer, as the touch controls would: no message reaches the enemies from
// here.
#pragma once

#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"

namespace flows {

class Gunner : public engine::EngineSystem {
 public:
  int shotFrames = 0;       // frames the trigger was held
  int stopAfterKills = -1;  // negative: never

  void lateFrame(float) override {
    auto& input = *engine::Engine::current().system<engine::Input>();
    if (stopped_) return;
    if (stopAfterKills >= 0 && game::GameManager::instance && game::GameManager::instance->kills() >= stopAfterKills) {
      stopped_ = true;
      return release(input);
    }
    engine::GameObject* eye = engine::GameObject::findWithTag("MainCamera");
    engine::GameObject* player = engine::GameObject::findWithTag("Player");
    auto* yaw = player ? player->getComponent<game::playerrotate>() : nullptr;
    auto* pitch = eye && eye->transform().parent() ? eye->transform().parent()->gameObject().getComponent<game::camerarotate>() : nullptr;
    if (!eye || !yaw || !pitch || !player->activeInHierarchy()) return release(input);
    const engine::Vec3 from = eye->transform().position();
    const std::optional<engine::Vec3> target = nearestBodyInSight(from);
    if (!target) return seek(input, player->transform().position(), eye->transform().forward(), *yaw, *pitch);
    input.injectAxis("Vertical", 0.0f);
    input.injectAxis("Horizontal", 0.0f);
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
  static constexpr float kScanTurn = 4.0f;  // degrees a frame while no enemy stands
  static constexpr float kOnTargetDegrees = 1.5f;
  static constexpr float kWalkWithinDegrees = 10.0f;  // facing the enemy this closely, walk
  static constexpr float kWalkStick = 0.5f;
  static constexpr float kBlockedStep = 0.03f;  // a walking frame covers 0.08; less is being stopped
  static constexpr int kSidestepFrames = 250;    // 5 s: past the end of a long fence

  std::optional<engine::Vec3> lastFeet_;  // where the last free walking frame ended
  int sidestepFrames_ = 0;
  bool stopped_ = false;

  static float yawOf(const engine::Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
  static float pitchOf(const engine::Vec3& d) { return glm::degrees(std::asin(engine::clamp(d.y, -1.0f, 1.0f))); }
  static float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

  /// Nothing in sight: turns toward the nearest living enemy and walks once facing it, stepping
  /// sideways for a while when something stops it; turns on the spot while no enemy stands. The
  /// view levels out meanwhile.
  void seek(engine::Input& input, const engine::Vec3& feet, const engine::Vec3& facing, const game::playerrotate& yaw,
            const game::camerarotate& pitch) {
    const std::optional<engine::Vec3> enemy = nearestLivingEnemy(feet);
    const float turn = enemy ? wrap(yawOf(*enemy - feet) - yawOf(facing)) * kGain : kScanTurn;
    input.injectAxis("Mouse X", turn / yaw.normalSens);
    input.injectAxis("Mouse Y", -pitchOf(facing) * kGain / pitch.normalSens);
    const bool walking = enemy && std::abs(turn) < kWalkWithinDegrees * kGain;
    const bool blocked = walking && lastFeet_ && glm::length(feet - *lastFeet_) < kBlockedStep;
    if (blocked && sidestepFrames_ == 0) sidestepFrames_ = kSidestepFrames;
    if (sidestepFrames_ > 0) --sidestepFrames_;
    lastFeet_ = walking && sidestepFrames_ == 0 ? std::optional(feet) : std::nullopt;
    const bool sidestep = walking && sidestepFrames_ > 0;
    input.injectAxis("Vertical", walking && !sidestep ? kWalkStick : 0.0f);
    input.injectAxis("Horizontal", sidestep ? kWalkStick : 0.0f);
    releaseTrigger(input);
  }

  static std::optional<engine::Vec3> nearestLivingEnemy(const engine::Vec3& from) {
    std::optional<engine::Vec3> best;
    for (engine::GameObject* enemy : engine::GameObject::findGameObjectsWithTag("Enemy")) {
      auto* health = enemy->getComponent<game::EnemyDamageController>();
      if (!health || health->dead() || !enemy->activeInHierarchy()) continue;
      const engine::Vec3 at = enemy->transform().position();
      if (!best || glm::length(at - from) < glm::length(*best - from)) best = at;
    }
    return best;
  }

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
    input.injectAxis("Vertical", 0.0f);
    input.injectAxis("Horizontal", 0.0f);
    input.injectAxis("Mouse X", 0.0f);
    input.injectAxis("Mouse Y", 0.0f);
    releaseTrigger(input);
  }
  static void releaseTrigger(engine::Input& input) { input.injectButton("Fire1", false); }
};

}  // namespace flows
