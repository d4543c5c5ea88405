#include "game/train/guns_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void GunsSpawner::start() {
  const int index = currentGun ? currentGun() : 0;
  // The index lives in a static another screen writes; a stale or damaged one must not read past the table.
  if (index < 0 || static_cast<size_t>(index) >= gunsData.size()) {
    engine::logWarning("GunsSpawner: no gun record {} (of {}); nothing spawned", index, gunsData.size());
    return;
  }
  const GunsDataAsset& record = gunsData[static_cast<size_t>(index)];
  if (!record || !record->Selected || !record->GamePlayModel) return;
  const engine::Transform& at = transform();
  spawned = engine::instantiate(record->GamePlayModel, at.position(), at.rotation(), holder.get());
}

}  // namespace game
