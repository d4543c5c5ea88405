#include "game/player/unlockgun.h"

#include "engine/core/log.h"
#include "game/core/saved_keys.h"

namespace game {

void unlockgun::awake() { instance = this; }

void unlockgun::start() {
  instance = this;
  const int level = keys::LevelNo.get();
  for (auto& g : guns)
    if (g) g->setActive(false);
  for (size_t j = 0; j < guns.size(); ++j) {
    if (static_cast<int>(j) != level) continue;
    if (guns[j]) guns[j]->setActive(true);
    pointer = TobuyGunInt = static_cast<int>(j) + 1;
    engine::logDebug("guno::{}", pointer);
  }
  if (level == 1) {  // after the second level the gun is won by watching an advert
    if (claimbtn) claimbtn->setActive(false);
    if (videobtn) videobtn->setActive(true);
  }
}

}  // namespace game
