#include "game/scenes/main_menu_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_builders.h"
#include "game/audio/audio_settings.h"
#include "game/audio/main_menu_sound.h"
#include "game/audio/sounds_control.h"
#include "game/core/app_paths.h"
#include "game/core/saved_keys.h"
#include "game/menus/character_panel.h"
#include "game/menus/daily_reward_controller.h"
#include "game/menus/episode_selection_controller.h"
#include "game/menus/gun_shop_panel.h"
#include "game/menus/level_selection_panel.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_panel.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/loading_screen_ui.h"
#include "game/scenes/main_menu_panels.h"
#include "game/scenes/menu_stage.h"
#include "game/services/fix_adoptive_banner.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;

/// Shows the daily reward panel at an opening that lands on the main menu panel while a day is
/// collectable. Its start comes after the controller's, which decides the opening panel.
class DailyRewardAtOpening : public engine::Component {
 public:
  Ref<MainMenuController> menu;

  void start() override {
    if (!menu || !menu->MainMenuPanel || !menu->MainMenuPanel->activeSelf() || !menu->DailyRewardPanel) return;
    const auto* daily = menu->DailyRewardPanel->getComponent<DailyRewardController>();
    if (!daily || !DailyRewardController::canCollect(keys::sysString.getOr(""), daily->localClock())) return;
    menu->MainMenuPanel->setActive(false);
    menu->DailyRewardPanel->setActive(true);
  }
};

/// A yard at dusk: ground, containers and crates at both sides and behind, the middle left open.
void buildBackdrop() {
  buildMenuCamera();

  engine::Environment look;
  look.sky = {{0.1f, 0.16f, 0.28f}, {0.85f, 0.55f, 0.32f}, {0.12f, 0.1f, 0.1f}, 1.6f};
  look.fog = {engine::FogMode::Linear, {0.55f, 0.42f, 0.35f}, 12.0f, 60.0f, 0.01f};
  GameObject::create("Sky").addComponent<engine::RenderSettings>(look);
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setLocalEulerAngles({35.0f, -40.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
  light.setColor({1.0f, 0.85f, 0.7f});

  placeGround({0.32f, 0.3f, 0.27f, 1.0f});
  placeProp("ContainerLeft", containerMesh({0.15f, 0.35f, 0.6f, 1.0f}), {-5.5f, 0, 8.5f}, 80);
  placeProp("ContainerRight", containerMesh({0.6f, 0.2f, 0.15f, 1.0f}), {5.8f, 0, 9.5f}, -75);
  placeProp("ContainerBack", containerMesh({0.25f, 0.45f, 0.25f, 1.0f}), {-9.0f, 0, 18.5f}, 5);
  placeProp("CrateLeft", crateMesh(), {-3.2f, 0, 6.3f}, 20);
  placeProp("CrateRight", crateMesh(), {3.4f, 0, 6.7f}, -15);
  placeProp("BarrelRight", barrelMesh(), {4.2f, 0, 5.5f}, 0);
}

/// The canvas object: music first and click second (the controller takes its sources in this
/// order), both added before the controller so they are there when it is enabled.
MainMenuController& buildMenuObject(GameObject& canvas) {
  auto& music = canvas.addComponent<engine::AudioSource>();
  music.setClip(engine::AudioClip::load("music_menu"));
  music.setLoop(true);
  music.setPlayOnAwake(false);  // the controller starts it while "Music" is on
  auto& click = canvas.addComponent<engine::AudioSource>();
  click.setClip(engine::AudioClip::load("ui_click"));
  click.setPlayOnAwake(false);
  MainMenuController& menu = canvas.addComponent<MainMenuController>();
  menu.Click = click.clip();
  MainMenuSound& menuSound = canvas.addComponent<MainMenuSound>();
  menuSound.music = &music;
  menuSound.sound = &click;
  canvas.addComponent<SoundsControl>();
  return menu;
}

/// The selection screens, in the order the menu goes through them: character, mode, gun shop (with
/// its 3D display), level selection.
void buildSelectionScreens(engine::Transform& canvas, MainMenuController& menu) {
  // The character and level panels add their coin labels to the controller themselves.
  menu.Character = &buildCharacterPanel(canvas);
  menu.Modepenal = &buildModePanel(canvas);
  const GunRoster roster = loadGunRoster(gunRosterPath());
  GameObject& guns = buildGunDisplay(roster);
  GameObject& shop = buildGunShopPanel(canvas, guns, roster);
  menu.GunsSelectionPanel = &shop;
  menu.guns = &guns;
  menu.TotalCashTexts.emplace_back(&gunShopCashText(shop));
  // Sets the controller's level panel, its play button and the panel's coin label itself.
  GameObject& levels = buildLevelSelectionPanel(canvas);
  levels.getComponent<EpisodeSelectionController>()->modePanel = menu.Modepenal;
}

void buildMenu() {
  applyMenuStartVolumes();
  engine::Canvas& canvas = engine::createCanvas("MainMenuCanvas");
  engine::Transform& t = canvas.transform();
  MainMenuController& menu = buildMenuObject(canvas.gameObject());
  buildMainMenuPanel(t, menu, loadLinkSettings(appPaths().dataDir).links);
  buildSelectionScreens(t, menu);
  buildSettingsPanel(t, menu);
  buildExitPanel(t, menu);
  buildDailyRewardPanel(t, menu);
  buildLoadingScreen(t, menu);  // over every panel
  buildLevelLoadingScreen(t);   // and last the level loading screen, which level selection's play opens
  GameObject::create("DailyRewardAtOpening").addComponent<DailyRewardAtOpening>().menu = &menu;
  GameObject::create("FixAdoptiveBanner").addComponent<FixAdoptiveBanner>();
}

}  // namespace

void buildMainMenuScene(engine::SceneBuild& build) {
  build.step("backdrop", [] { buildBackdrop(); });
  build.step("menu", [] { buildMenu(); });
}

}  // namespace game
