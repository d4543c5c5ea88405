// The gun data assets of the secondary gun shop, made once per process: bought guns stay owned
// until the process ends, and a new process starts from these values again. Depends on GunsData
// and the game's gun meshes (art_meshes).
#pragma once

#include <memory>
#include <vector>

#include "game/secondary/guns_data.h"

namespace game {

/// The assets of this process, by gun index; the first gun is owned from the start.
const std::vector<std::shared_ptr<GunsData>>& secondaryGuns();

/// A fresh set of assets with their starting values (what a new process sees).
std::vector<std::shared_ptr<GunsData>> makeSecondaryGuns();

}  // namespace game
