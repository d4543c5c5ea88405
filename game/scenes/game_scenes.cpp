#include "game/scenes/game_scenes.h"

#include "game/scenes/gameplay_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/sandbox_scene.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
  // Until the boot scene exists the sandbox opens the game.
  scenes.add("Sandbox", 0, buildSandboxScene);
  scenes.add("MainMenu", 1, buildMainMenuScene);
  scenes.add("Gameplay", 2, buildGameplayScene);
  // Nothing at all: runs of the bare frame loop and the systems.
  scenes.add("Empty", 100, [](engine::SceneBuild&) {});
}

}  // namespace game
