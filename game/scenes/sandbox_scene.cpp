#include "game/scenes/sandbox_scene.h"

namespace game {

void buildSandboxScene(engine::SceneBuild&) {}

}  // namespace game
