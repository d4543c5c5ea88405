/*
 * Closes rail switching on the player's entry and reopens it on request, even when no
 * SwtichController exists to take the pair.
 */
#include "game/train/controll_checker.h"

#include "game/train/swtich_controller.h"

namespace game {

void ControllChecker::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) train_Trigger = false;
}

void ControllChecker::TriggerCheckker(int value) {
  train_Trigger = true;
  if (SwtichController::instance) SwtichController::instance->Controll_Assiging(value);
}

}  // namespace game
