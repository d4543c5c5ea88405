#include "game/actors/enemy_ai_controller.h"

#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_manager.h"

namespace game {

using engine::Vec3;

void EnemyAIController::start() {
  isPlayerDetected = false;  // a newly placed enemy calms every enemy down until one is hurt again
  burst = kBurst;
  burstWait = kBurstWait;
  engine::Random& random = engine::Random::global();
  shootDelay = random.range(kMinShootDelay, kMaxShootDelay);
  shootRange = random.range(shootRange, 2.0f * shootRange);
  thisAgent = getComponent<engine::NavMeshAgent>();
  if (GameManager::instance) PlayerTransform = GameManager::instance->Player;
}

void EnemyAIController::update() {
  if (!PlayerTransform) return;
  tempDistance = glm::distance(transform().position(), playerPosition());
  lookForPlayer();
  if (tempDistance > PlayerDetectDistance && !isPlayerDetected) {
    idle();
    return;
  }
  if (tempDistance <= shootRange && isPlayerOnFront) standAndFire();
  else chase();
  if (isPlayerOnFront) Shoot();
}

// A ray that hits nothing leaves the last answer standing.
void EnemyAIController::lookForPlayer() {
  const Vec3 toPlayer = playerPosition() - transform().position();
  if (glm::length(toPlayer) <= 0.0f) return;
  const Vec3 eye = transform().position() + transform().up() * kEyeHeight;
  if (!engine::Physics::raycast(eye, glm::normalize(toPlayer), tempDistance, hit)) return;
  const engine::GameObject* seen = hit.gameObject();
  isPlayerOnFront = seen && (seen->compareTag("Player") || seen->compareTag("Body"));
}

void EnemyAIController::standAndFire() {
  setRun(false);
  faceThePlayer();
  const bool tooClose = tempDistance < kBackOffDistance;
  if (thisAgent) {
    if (tooClose) {
      thisAgent->resume();
      if (BackwardsPoint) thisAgent->setDestination(BackwardsPoint->position());
    } else {
      thisAgent->stop();
    }
  }
  setBackward(tooClose);
}

void EnemyAIController::chase() {
  faceAlongThePath();
  if (thisAgent) {
    thisAgent->resume();
    thisAgent->setDestination(playerPosition());
  }
  setRun(true);
}

void EnemyAIController::idle() {
  faceAlongThePath();
  if (thisAgent) thisAgent->stop();
  setRun(false);
}

// About the vertical only, so a player above or below tilts the aim, not the whole figure.
void EnemyAIController::faceThePlayer() {
  if (!LookAter) return;
  const Vec3 from = LookAter->position();
  const Vec3 level{playerPosition().x, from.y, playerPosition().z};
  if (glm::distance(level, from) > 0.0f) LookAter->lookAt(level);
}

// The agent turns the root to face its motion; a figure below it that was turned toward the player
// would otherwise run on looking over its shoulder.
void EnemyAIController::faceAlongThePath() {
  if (LookAter && &*LookAter != &transform()) LookAter->setLocalRotation(engine::kIdentity);
}

void EnemyAIController::Shoot() {
  shootDelayTemp += engine::Time::deltaTime();
  if (BulletInitializePoint) {
    const float lift = engine::Random::global().range(kMinAimLift, kMaxAimLift);
    BulletInitializePoint->lookAt(playerPosition() + engine::kUp * lift);
  }
  if (shootDelayTemp >= shootDelay) {
    startCoroutine(Shooting());
    shootDelayTemp = 0.0f;
  }
}

engine::Task EnemyAIController::Shooting() {
  if (!flag) co_await aimIn();
  for (int shot = 0; shot < burst; ++shot) {
    co_await engine::WaitForSeconds(burstWait);
    if (BulletInitializePoint) Fire();
    co_await engine::nextFrame();
  }
}

// The first burst of each soldier waits for the gun to come up, about half a second.
engine::Task EnemyAIController::aimIn() {
  if (thisAnimator) thisAnimator->setFloat("Shoot", 0.0f);
  co_await engine::nextFrame();
  float t = 0.0f;
  while ((t += kAimInRate * engine::Time::deltaTime()) <= 1.0f) {
    if (thisAnimator) thisAnimator->setFloat("Shoot", t);
    co_await engine::nextFrame();
  }
  flag = true;
}

void EnemyAIController::Fire() {
  if (!BulletObj) return;
  const engine::Transform& muzzle = *BulletInitializePoint;
  engine::GameObject& bullet = engine::instantiate(BulletObj, muzzle.position(), muzzle.rotation());
  if (auto* body = bullet.getComponent<engine::Rigidbody>())
    body->addForce(muzzle.forward() * kBulletImpulse, engine::ForceMode::Impulse);
}

void EnemyAIController::setRun(bool on) {
  if (thisAnimator) thisAnimator->setBool("isRun", on);
}

void EnemyAIController::setBackward(bool on) {
  if (thisAnimator) thisAnimator->setBool("isBackward", on);
}

}  // namespace game
