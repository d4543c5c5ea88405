// The secondary menu scene: backdrop, menu music and click, and the four screens wired together.
#include "game/secondary/secondary_menu_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "game/audio/main_menu_sound.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/menu_stage.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/gun_shop_screen.h"
#include "game/secondary/home_screen.h"
#include "game/secondary/level_screen.h"
#include "game/secondary/mode_screen.h"
#include "game/train/gun_data.h"

namespace game {
namespace {

using engine::GameObject;

void buildBackdrop() {
  buildMenuCamera();
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setLocalEulerAngles({40.0f, -30.0f, 0.0f});
  sun.addComponent<engine::Light>(engine::LightType::Directional);
  placeGround({0.3f, 0.3f, 0.28f, 1.0f});
  placeProp("ContainerLeft", containerMesh({0.55f, 0.45f, 0.15f, 1.0f}), {-5.0f, 0, 9.0f}, 75);
  placeProp("ContainerRight", containerMesh({0.2f, 0.3f, 0.5f, 1.0f}), {5.5f, 0, 10.0f}, -80);
}

/// The menu music and the click every screen's buttons play, on the canvas. The music waits for
/// the sound switch of the settings panel, which starts it at the opening while "Music" is on.
MainMenuSound& buildMenuSounds(GameObject& canvas) {
  auto& music = canvas.addComponent<engine::AudioSource>();
  music.setClip(engine::AudioClip::load("music_menu"));
  music.setLoop(true);
  music.setPlayOnAwake(false);
  auto& click = canvas.addComponent<engine::AudioSource>();
  click.setClip(engine::AudioClip::load("ui_click"));
  click.setPlayOnAwake(false);
  MainMenuSound& sounds = canvas.addComponent<MainMenuSound>();
  sounds.music = &music;
  sounds.sound = &click;
  return sounds;
}

void buildScreens() {
  engine::Canvas& canvas = ui::safeCanvas("SecondaryCanvas");
  MainMenu& home = buildHomeScreen(canvas.transform(), buildMenuSounds(canvas.gameObject()));
  const GunShopScreen shop = buildGunShopScreen(canvas.transform(), gunsDataAssets(), kMenuCameraEye);
  ModeSelection& modes = buildModeScreen(canvas.transform());
  LevelSelection& levels = buildLevelScreen(canvas.transform(), modes.gameObject());
  home.GunsSelection = &shop.shop->gameObject();
  home.GunSpawnPoint = shop.display;
  shop.shop->MainMenu = home.MainMenuPanel;
  shop.shop->ModeSelection = &modes.gameObject();
  modes.GunSelection = &shop.shop->gameObject();
  modes.LevelSelection = &levels.gameObject();
}

}  // namespace

void buildSecondaryMenuScene(engine::SceneBuild& build) {
  build.step("backdrop", [] { buildBackdrop(); });
  build.step("screens", [] { buildScreens(); });
}

}  // namespace game
