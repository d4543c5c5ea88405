// Showing and hiding scene objects that the scene builder may have left unset: the menus' and
// panels' fields are references the scene fills, and a missing one is skipped rather than followed.
// Depends on engine core (GameObject, Ref).
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

inline void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}
inline void show(const engine::Ref<engine::GameObject>& object, bool on) { show(object.get(), on); }

/// Whether `object` is set and itself active (its parents aside).
inline bool showing(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace game
