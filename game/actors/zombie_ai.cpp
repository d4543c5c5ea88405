/*
 * Chooses one of three behaviours anew each frame from the distance to the player and a sight ray.
 * Start caches the agent and the player's transform, and without a player update does nothing.
 * Each behaviour sets both the agent and the animator, and the strike timer advances only in
 * attack.
 */
#include "game/actors/zombie_ai.h"

#include "engine/core/random.h"
#include "game/gameplay/game_manager.h"
#include "game/player/playercontroller.h"

namespace game {

using engine::Vec3;

void ZombieAI::start() {
  shootDelay = 2.0f;
  shootRange = engine::Random::global().range(shootRange, 2.0f * shootRange);
  thisAgent = getComponent<engine::NavMeshAgent>();
  if (GameManager::instance) PlayerTransform = GameManager::instance->Player;
}

void ZombieAI::update() {
  if (!PlayerTransform) return;  // no player in this scene: nothing to hunt
  const Vec3 player = PlayerTransform->position();
  const Vec3 self = transform().position();
  tempDistance = glm::distance(self, player);
  // The distance must be measured first, because seesPlayer uses tempDistance as the length of its
  // ray.
  isPlayerOnFront = seesPlayer(self + transform().up(), player);
  if (tempDistance > PlayerDetectDistance) stand();
  else if (tempDistance <= shootRange && isPlayerOnFront) attack(player);
  else chase(player);
}

bool ZombieAI::seesPlayer(const Vec3& eye, const Vec3& player) {
  const Vec3 toPlayer = player - eye;
  const float length = glm::length(toPlayer);
  // A ray that hits nothing clears the sight at once: the zombie never trusts an old look.
  if (length <= 0.0f || !engine::Physics::raycast(eye, toPlayer / length, tempDistance, hit)) return false;
  const engine::GameObject* seen = hit.gameObject();
  return seen && (seen->compareTag("Player") || seen->compareTag("Body"));
}

void ZombieAI::stand() {
  if (thisAgent) thisAgent->stop();
  if (thisAnimator) thisAnimator->setBool("isRun", false);
}

void ZombieAI::attack(const Vec3& player) {
  if (thisAgent) thisAgent->stop();
  setPose(false, true);
  // Time out of attack doesn't count: 1.5 s of attacking, a chase, then 0.5 s more reaches the 2 s
  // delay and strikes.
  shootDelayTemp += engine::Time::deltaTime();
  if (shootDelayTemp >= shootDelay) {
    if (auto* victim = PlayerTransform->gameObject().getComponent<playercontroller>()) victim->Damage(damage);
    shootDelayTemp = 0.0f;
  }
  if (LookAter) LookAter->lookAt(player);
}

void ZombieAI::chase(const Vec3& player) {
  if (thisAgent) {
    // Undoes the stop made by stand or attack before the new destination is set.
    thisAgent->resume();
    thisAgent->setDestination(player);
  }
  setPose(true, false);
}

void ZombieAI::setPose(bool run, bool strike) {
  if (!thisAnimator) return;
  thisAnimator->setBool("isRun", run);
  thisAnimator->setBool("Shoot", strike);
}

}  // namespace game
