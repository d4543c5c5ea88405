// The character and mode panels in a small menu scene built the way the menu scene builds them: a
// menu camera, the menu canvas with its MainMenuController, empty stand-ins for the panels these
// two lead to and from (main menu, gun shop with its gun display, level selection) and the two
// panels from their builders (buildSelectMenu, shared with the window test). Taps go through the UI as a finger's would; each test starts from a
// fresh preference store (a fresh install).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/menus/chapter_selection_controller.h"
#include "game/menus/character_panel.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_panel.h"
#include "game/menus/player_selection_controller.h"

namespace select_test {

using namespace engine;
using namespace game;

/// The objects of the small menu scene, as the tests reach them.
struct SelectMenu {
  Ref<MainMenuController> menu;
  Ref<GameObject> character, modes, mainMenuPanel, gunShop, gunDisplay, levels;
};

inline Ref<GameObject> standIn(const std::string& name, Transform* parent) {
  GameObject& o = parent ? createRect(name, *parent).gameObject() : GameObject::create(name);
  o.setActive(false);
  return &o;
}

/// Builds the menu camera (at the menu's eye, looking along +Z), a sun, the menu canvas with its
/// controller, the stand-ins and the two panels, with the controller's fields pointing at them.
inline SelectMenu buildSelectMenu() {
  GameObject& camera = GameObject::create("Main Camera");
  camera.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
  camera.addComponent<Camera>();
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setLocalEulerAngles({40.0f, 160.0f, 0.0f});
  sun.addComponent<Light>(LightType::Directional);
  Canvas& canvas = createCanvas("MainMenuCanvas");
  MainMenuController& m = canvas.gameObject().addComponent<MainMenuController>();
  SelectMenu s;
  s.mainMenuPanel = standIn("MainMenuPanel", &canvas.transform());
  s.mainMenuPanel->setActive(true);
  s.gunShop = standIn("GunsSelectionPanel", &canvas.transform());
  s.levels = standIn("LevelSelectionPanel", &canvas.transform());
  s.gunDisplay = standIn("guns", nullptr);
  s.character = &buildCharacterPanel(canvas.transform());
  s.modes = &buildModePanel(canvas.transform());
  m.MainMenuPanel = s.mainMenuPanel;
  m.GunsSelectionPanel = s.gunShop;
  m.LevelSelectionPanel = s.levels;
  m.guns = s.gunDisplay;
  m.Character = s.character;
  m.Modepenal = s.modes;
  s.menu = &m;
  return s;
}

class CharacterModeFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    engine.scenes().add("SelectMenu", 1, [this](SceneBuild& build) { build.step("menu", [this] { buildMenu(); }); });
  }

  /// Opens the menu scene and runs its first frame; the main menu panel shows.
  void open() {
    engine.scenes().load("SelectMenu");
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
  }
  /// The active object at `path` below the menu canvas ("Character/BuyBtn"), or named `path`.
  GameObject* find(const std::string& path) const {
    return ui.find(path.find('/') == std::string::npos ? path : "MainMenuCanvas/" + path);
  }
  /// A finger's tap on the object at `path`: down this frame, up and click the next.
  void tap(const std::string& path) {
    GameObject* o = find(path);
    ASSERT_TRUE(o && ui.tap(*o)) << path << " is hidden or missing";
    frames(2);
  }
  bool showing(const std::string& path) const { return find(path) != nullptr; }
  std::string textOf(const std::string& path) const {
    GameObject* o = find(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }

  /// From the main menu to the character panel, as its play button does.
  void enterCharacters() {
    menu->MainMenuBtnAction("start");
    frames(1);
  }

  PlayerSelectionController& players() { return *character->getComponent<PlayerSelectionController>(); }
  ChapterSelectionController& chapters() { return *modes->getComponent<ChapterSelectionController>(); }

  Engine engine;
  Platform& platform = engine.addSystem<Platform>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  Ref<MainMenuController> menu;
  Ref<GameObject> character, modes, mainMenuPanel, gunShop, gunDisplay, levels;

 private:
  void buildMenu() {
    SelectMenu s = buildSelectMenu();
    menu = s.menu;
    character = s.character;
    modes = s.modes;
    mainMenuPanel = s.mainMenuPanel;
    gunShop = s.gunShop;
    gunDisplay = s.gunDisplay;
    levels = s.levels;
  }
};

}  // namespace select_test
