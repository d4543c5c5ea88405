/*
 * Destroys an object tagged "ActionBullet" when its collider enters this trigger; other colliders
 * cause nothing.
 */
#include "game/actors/ignore_head_shot.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void IgnoreHeadShot::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == "ActionBullet") engine::GameObject::destroy(other.gameObject());
}

}  // namespace game
