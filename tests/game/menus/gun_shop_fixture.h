// The gun shop as the menu scene holds it: a menu camera, the menu canvas with a MainMenuController
// whose gun shop fields point at the built panel and display, and empty stand-ins for its other
// panels (the main menu's with a coin label of its own). open() loads the scene afresh and shows the
// shop, as the way in from the mode panel does; the preference store is the engine's, fresh per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_shop_panel.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/scene_ui.h"

namespace gun_shop_test {

using namespace engine;
using namespace game;

class GunShopFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    engine.scenes().add("ShopMenu", 1, [this](SceneBuild& build) { build.step("menu", [this] { buildMenu(); }); });
  }

  /// Loads the menu with the shop on show and runs its first frame.
  void open() {
    engine.scenes().load("ShopMenu");
    engine.runFrame(kDt);
  }
  /// Taps a control by name and lets the press and release go through.
  void tap(const std::string& name) {
    ASSERT_TRUE(ui.tap(name)) << name << " is not on screen";
    engine.runFrames(2, kDt);
  }
  void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

  GunSelectionController& shop() { return *GunSelectionController::instance; }
  bool onScreen(const std::string& name) const { return ui.find(name) != nullptr; }
  /// Whether gun `i`'s model and list highlight show.
  bool modelShown(int i) const { return display->transform().find("Gun" + std::to_string(i))->gameObject().activeInHierarchy(); }
  bool highlighted(int i) const {
    Transform* mark = panel->transform().find("GunList/GunBtn" + std::to_string(i) + "/Highlight");
    return mark && mark->gameObject().activeInHierarchy();
  }
  /// The text of a label on screen; "(not on screen)" when it is hidden.
  std::string text(const std::string& name) const {
    GameObject* label = ui.find(name);
    return label ? label->getComponent<Text>()->text() : "(not on screen)";
  }
  int gunCount() const { return static_cast<int>(roster.guns.size()); }

  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = 3}};
  Platform& platform = engine.addSystem<Platform>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  GunRoster roster = defaultGunRoster();
  Ref<GameObject> panel, display, mainMenuPanel, levelSelection;
  Ref<Text> mainMenuCoins, shopCoins;

 private:
  Ref<GameObject> standIn(Transform& canvas, const char* name) {
    GameObject& o = createRect(name, canvas).gameObject();
    o.setActive(false);
    return Ref<GameObject>(&o);
  }

  void buildMenu() {
    GameObject& camera = GameObject::create("Main Camera");
    camera.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    camera.addComponent<Camera>();
    Canvas& canvas = ui::safeCanvas("MainMenuCanvas");
    Transform& t = canvas.transform();
    MainMenuController& menu = canvas.gameObject().addComponent<MainMenuController>();
    mainMenuPanel = standIn(t, "MainMenuPanel");
    mainMenuCoins = &createText("MainMenuCoins", mainMenuPanel->transform(), "");
    levelSelection = standIn(t, "LevelSelectionPanel");
    menu.MainMenuPanel = mainMenuPanel;
    menu.LevelSelectionPanel = levelSelection;
    menu.Character = standIn(t, "Character");
    menu.Modepenal = standIn(t, "Modepenal");
    menu.LoadingScreen = standIn(t, "LoadingScreen");
    display = &buildGunDisplay(roster);
    panel = &buildGunShopPanel(t, *display, roster);
    shopCoins = &gunShopCashText(*panel);
    menu.GunsSelectionPanel = panel;
    menu.guns = display;
    menu.TotalCashTexts = {shopCoins, mainMenuCoins};
    EXPECT_FALSE(display->activeSelf()) << "nothing of the shop shows before it opens";
    panel->setActive(true);
  }
};

}  // namespace gun_shop_test
