#include "game/actors/enemy_damage_controller.h"

#include "engine/physics/rigidbody.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/gameplay/game_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

// The popup faces up at the player from 45° about X, whatever way the enemy faced.
const engine::Quat kPopupRotation = engine::eulerToQuat({45.0f, 0.0f, 0.0f});

}  // namespace

void EnemyDamageController::DamageMain(float value) {
  if (isDead) return;
  EnemyAIController::isPlayerDetected = true;
  Health -= value;
  if (Health > 0.0f) return;
  die();
}

// The flag marks only the kill this bullet makes: left set by a bullet that found the enemy already
// dead (it touched a second zone) or alive after 500, it would turn the next body kill of any enemy
// into a head shot.
void EnemyDamageController::HeadShot() {
  if (isDead) return;
  isHeadSot = true;
  DamageMain(kHeadShotDamage);
  isHeadSot = false;
}

void EnemyDamageController::die() {
  isDead = true;
  ++GameManager::RequiredDeath;
  const Vec3 at = transform().position();
  if (!isHeadSot) showKillPopup(at);
  replaceWithRagdoll(at);
  if (GameManager::instance) GameManager::instance->CountDead(isHeadSot);
  isHeadSot = false;
  dropReward(at);
  GameObject::destroy(gameObject());
}

void EnemyDamageController::showKillPopup(const Vec3& at) const {
  if (!Kill) return;
  GameObject& popup = engine::instantiate(Kill, at, kPopupRotation);
  if (GameObject* canvas = GameObject::findWithTag("CanvasToChild")) popup.transform().setParent(&canvas->transform());
  GameObject::destroy(popup, kPopupSeconds);
}

// One push for the whole body, drawn once: the parts fall together, forwards or backwards.
void EnemyDamageController::replaceWithRagdoll(const Vec3& at) const {
  if (!DeadbodyReplacement) return;
  GameObject& body = engine::instantiate(DeadbodyReplacement, at, transform().rotation());
  const Vec3 push = engine::Random::global().range(-kMaxRagdollPush, kMaxRagdollPush) * transform().forward();
  for (engine::Rigidbody* part : body.getComponentsInChildren<engine::Rigidbody>())
    part->addForce(push, engine::ForceMode::Impulse);
  GameObject::destroy(body, kRagdollSeconds);
}

void EnemyDamageController::dropReward(const Vec3& at) const {
  if (RewardSpawnOnDeath.empty()) return;
  const int pick = engine::Random::global().range(0, static_cast<int>(RewardSpawnOnDeath.size()));
  GameObject& item = engine::instantiate(RewardSpawnOnDeath[pick], at + Vec3(0.0f, kDropHeight, 0.0f), engine::kIdentity);
  GameObject::destroy(item, kDropSeconds);
}

}  // namespace game
