#include "game/scenes/main_menu_scene.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/core/saved_keys.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {

using engine::TextAnchor;
using namespace game::ui;

/// "SHIPYARD  -  LEVEL 3" for the stored selection; indices out of range read as "?".
std::string selectionText() {
  const int mode = keys::ModeSelected.get(), level = keys::LevelNo.get();
  const bool known = mode >= 0 && mode < static_cast<int>(kModeTitles.size());
  return std::string(known ? kModeTitles[static_cast<size_t>(mode)] : "?") + "  -  LEVEL " + std::to_string(level + 1);
}

void buildBackdrop() {
  engine::GameObject& camera = engine::GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalEulerAngles({-25.0f, 0.0f, 0.0f});  // up into the evening sky
  camera.addComponent<engine::Camera>();
  camera.addComponent<engine::AudioListener>();
  engine::Environment look;
  look.sky = {{0.1f, 0.16f, 0.28f}, {0.85f, 0.55f, 0.32f}, {0.12f, 0.1f, 0.1f}, 1.6f};
  engine::GameObject::create("Sky").addComponent<engine::RenderSettings>(look);
}

void buildMenu() {
  engine::Canvas& canvas = safeCanvas("MainMenuCanvas");
  engine::Transform& t = canvas.transform();
  engine::Text& title = label("Title", t, "BREACHLINE", 150, {1400, 190}, TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -150}, {1400, 190});
  pin(engine::createImage("SelectionBand", t, {900, 90}, kHudBack), kCentre, {0, 40}, {900, 90});
  engine::Text& selection = label("SelectionText", t, selectionText(), 44, {1200, 70});
  pin(selection, kCentre, {0, 40}, {1200, 70});
  engine::Text& coins = label("CoinsText", t, "COINS " + std::to_string(keys::TotalCash.get()), 44, {800, 70},
                              TextAnchor::MiddleRight, true);
  coins.setColor(kGold);
  pin(coins, kTopRight, {-40, -30}, {800, 70});
  engine::Button& play = button("PlayBtn", t, "PLAY", {460, 140}, kGreenButton);
  pin(play, kCentre, {0, -140}, {460, 140});
  play.onClick().addListener([] { engine::Engine::current().scenes().loadAsync("Gameplay"); });
}

}  // namespace

void buildMainMenuScene(engine::SceneBuild& build) {
  build.step("menu", [] {
    buildBackdrop();
    buildMenu();
  });
}

}  // namespace game
