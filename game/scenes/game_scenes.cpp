#include "game/scenes/game_scenes.h"

#include "engine/core/engine.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/sandbox_scene.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
  // Start-up: until the splash and its boot steps exist, the game opens straight on the menu.
  scenes.add("Boot", 0, [](engine::SceneBuild& build) {
    build.step("menu", [] { engine::Engine::current().scenes().load("MainMenu"); });
  });
  scenes.add("MainMenu", 1, buildMainMenuScene);
  scenes.add("Gameplay", 2, buildGameplayScene);
  scenes.add("Sandbox", 3, buildSandboxScene);
  // Nothing at all: runs of the bare frame loop and the systems.
  scenes.add("Empty", 100, [](engine::SceneBuild&) {});
}

}  // namespace game
