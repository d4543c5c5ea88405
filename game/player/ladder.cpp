#include "game/player/ladder.h"

#include "game/player/playercontroller.h"

namespace game {

namespace {
playercontroller* playerOf(const engine::Collider& other) {
  return other.gameObject().compareTag("Player") ? other.gameObject().getComponent<playercontroller>() : nullptr;
}
}  // namespace

void Ladder::start() {
  myrotation = transform().rotation();
  if (ladderTop && ladderBottom) direction = glm::normalize(ladderTop->position() - ladderBottom->position());
}

engine::Vec3 Ladder::pointAtHeight(float y) const {
  const engine::Vec3 bottom = ladderBottom->position(), delta = ladderTop->position() - bottom;
  // Along a slanted ladder the line moves sideways in step with the height; a flat one has no height
  // to follow and keeps its foot.
  const float fraction = glm::length(engine::Vec2(delta.x, delta.z)) > 0.0f && delta.y != 0.0f ? (y - bottom.y) / delta.y : 0.0f;
  return {bottom.x + delta.x * fraction, y, bottom.z + delta.z * fraction};
}

void Ladder::onTriggerStay(engine::Collider& other) {
  playercontroller* player = playerOf(other);
  if (!player || !ladderTop || !ladderBottom) return;
  test = true;
  player->climbladder = true;
  player->climbdirection = direction;
  player->ladderposition = pointAtHeight(other.transform().position().y);
  player->ladderforward = -transform().forward();
  player->ladderRotation = myrotation;
}

void Ladder::onTriggerExit(engine::Collider& other) {
  playercontroller* player = playerOf(other);
  if (!player) return;
  player->climbladder = false;
  test = false;
}

}  // namespace game
