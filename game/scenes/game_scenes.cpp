#include "game/scenes/game_scenes.h"

#include "engine/core/engine.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/sandbox_scene.h"
#include "game/services/analytics_setup.h"

namespace game {

namespace {

/// Opens the menu once the boot scene is up, so what the boot scene made is awake and kept first
/// (a load asked for while the boot scene is still building would drop it).
class OpenMainMenu : public engine::Component {
 public:
  void start() override { engine::Engine::current().scenes().load("MainMenu"); }
};

}  // namespace

void registerGameScenes(engine::SceneManager& scenes) {
  // Start-up: analytics, crash reporting and the log switch start here and stay for the whole run;
  // until the splash and its boot steps exist, the game then goes straight on to the menu.
  scenes.add("Boot", 0, [](engine::SceneBuild& build) {
    build.step("services", [] { createServicesStartup(false); });
    build.step("menu", [] { engine::GameObject::create("Boot").addComponent<OpenMainMenu>(); });
  });
  scenes.add("MainMenu", 1, buildMainMenuScene);
  scenes.add("Gameplay", 2, buildGameplayScene);
  scenes.add("Sandbox", 3, buildSandboxScene);
  // Nothing at all: runs of the bare frame loop and the systems.
  scenes.add("Empty", 100, [](engine::SceneBuild&) {});
}

}  // namespace game
