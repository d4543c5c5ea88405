// Per-level objectives, tag-filtered triggers and per-level removals. Depends on engine
// core/physics/ui and the level loader's guarded "Level_No" read.
#include "game/train/objective_triggers.h"

#include <optional>

#include "engine/core/game_object.h"
#include "game/train/level_loader.h"

namespace game {

// Reads the level anew on each call, so a changed "Level_No" takes effect at the next one. The
// pointer leads into objective itself and must not be kept across a change to that vector; null
// means the table is empty.
const ObjectiveAndDetails* GameObjective::current() const {
  const std::optional<size_t> n = secondaryLevelEntry(objective.size(), "GameObjective level");
  return n ? &objective[*n] : nullptr;
}

void GameObjective::start() {
  const ObjectiveAndDetails* level = current();
  if (!level) return;
  // Each label is optional: an unset one is skipped without holding back the other.
  if (ObjectiveText) ObjectiveText->setText(level->Objectives);
  if (DetailText) DetailText->setText(level->ObjectivesDetail);
}

void GameObjective::ObjecttobeOn() {
  const ObjectiveAndDetails* level = current();
  if (!level) return;
  for (const engine::Ref<engine::GameObject>& on : level->ThingstoOn)
    if (on) on->setActive(true);
  for (const engine::Ref<engine::GameObject>& off : level->ThingstoOff)
    if (off) off->setActive(false);
}

void GameObjectTrigger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(TagName)) onTriggerEnterEvent.invoke();
}

void ObectsToDestroy::start() {
  // A stored level past the table uses the nearest entry: with 3 entries, level 7 removes the
  // objects of entry 2.
  const std::optional<size_t> n = secondaryLevelEntry(objectToDestry.size(), "ObectsToDestroy level");
  if (!n) return;
  for (const engine::Ref<engine::GameObject>& gone : objectToDestry[*n].DestrObj)
    if (gone) engine::GameObject::destroy(*gone);
}

}  // namespace game
