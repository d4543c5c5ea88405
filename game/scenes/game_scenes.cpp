// The scene registry. Depends on engine core and every scene builder.
#include "game/scenes/game_scenes.h"

#include "game/scenes/gameplay_scene.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/sandbox_scene.h"
#include "game/scenes/start_scenes.h"
#include "game/scenes/train_scene.h"
#include "game/secondary/mode_selection.h"
#include "game/secondary/secondary_menu_scene.h"
#include "game/train/train_mission.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
  scenes.add("Boot", 0, buildBootScene);
  scenes.add("MainMenu", 1, buildMainMenuScene);
  scenes.add("Gameplay", 2, buildGameplayScene);
  scenes.add("Sandbox", 3, buildSandboxScene);
  scenes.add(kTrainSceneName, ModeSelection::kTrainSceneIndex, buildTrainScene);  // "Mode_no" = 4
  scenes.add("StartGame", 5, buildStartGameScene);
  scenes.add("Splash", 6, buildSplashScene);
  scenes.add(kSecondaryMenuScene, 7, buildSecondaryMenuScene);
  // Nothing at all: runs of the bare frame loop and the systems.
  scenes.add("Empty", 100, [](engine::SceneBuild&) {});
}

}  // namespace game
