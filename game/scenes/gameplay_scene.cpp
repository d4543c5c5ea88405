#include "game/scenes/gameplay_scene.h"

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/render/render_settings.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer_controller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/scenes/crosshair_hud.h"
#include "game/scenes/enemy_stand_ins.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/gameplay_panels.h"
#include "game/scenes/level_tables.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"
#include "game/scenes/player_rig.h"
#include "game/scenes/soldier_templates.h"
#include "game/scenes/zombie_template.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;

constexpr int kFixedStartMode = 3;  // the night mode starts everyone at one spot

// Shares of the loading bar, from step times measured on the desktop build: reading the data 1-2 ms,
// each map under half a millisecond (its objects stay dormant), the stored navigation mesh 0.6-1.2 ms
// (baking it instead, when the stored one cannot be used, takes 50-120 ms), the HUD and panels
// about a millisecond once the font is baked.
constexpr float kDataWeight = 1.0f;
constexpr float kMapWeight = 0.5f;
constexpr float kNavWeight = 0.5f;
constexpr float kUiWeight = 1.0f;

/// What one step hands to the next.
struct GameplayParts {
  std::array<MapLayout, kModeCount> layouts;
  std::array<BuiltMap, kModeCount> maps;
  Ref<GameManager> manager;
  Ref<TimerController> timer;
  GameplayHudParts hud;
  GunRoster guns;  // read once: the maps' gun pickups, the gun offer and the player's guns use it
};

void makeController(GameplayParts& parts) {
  const LevelTables tables = loadLevelTables(levelTablesPath());
  parts.guns = loadGunRoster(gunRosterPath());
  for (int m = 0; m < kModeCount; ++m) parts.layouts[m] = loadMapLayout(mapLayoutPath(m), kModeTitles[m]);

  GameObject& root = GameObject::create("GameManager");
  root.addComponent<engine::RenderSettings>();  // the sky of the selected mode is put here
  // Music first, clicks second: the level controller takes its sources in this order. They come
  // before the controller so they are enabled when it starts the music.
  auto& music = root.addComponent<engine::AudioSource>();
  music.setClip(engine::AudioClip::load("music_level"));
  music.setLoop(true);
  music.setPlayOnAwake(false);  // the controller starts it when "Music" is on
  root.addComponent<engine::AudioSource>().setPlayOnAwake(false);
  GameManager& gm = root.addComponent<GameManager>();
  TimerController& timer = root.addComponent<TimerController>();
  gm.Click = engine::AudioClip::load("ui_click");

  gm.LevelEnemies = tables.enemies;
  gm.LevelHeadShotsCount = tables.headShots;
  gm.LevelTime = tables.times;
  for (const MapLayout& layout : parts.layouts) gm.SkyBoxes.push_back(layout.environment);
  parts.manager = gm;
  parts.timer = timer;
}

void makeMap(GameplayParts& parts, int mode) {
  BuiltMap& built = parts.maps[mode] = buildMap(parts.layouts[mode], mode, parts.guns);
  GameManager& gm = *parts.manager;
  gm.Maps.push_back(built.root);
  gm.ModesPlayerPositions.push_back(built.playerStarts);
  gm.ModesEnemySpawnObjects.push_back(built.spawnGroup);
  if (mode != kFixedStartMode) return;
  if (!built.fixedStart) {
    engine::logWarning("DATA: {}: fixedStart: missing; the night mode starts at the first player start",
                       parts.layouts[mode].file);
    built.fixedStart = built.playerStarts->child(0).gameObject();
  }
  gm.curntPlayerSpwanPoint = built.fixedStart;
}

/// Gives the navigation the mesh of the map the level will show: the one stored with the map, or
/// baked from its solid colliders when that one is missing or stale.
void loadSelectedMapNav(const GameplayParts& parts) {
  auto* nav = engine::Engine::current().system<engine::NavigationSystem>();
  if (!nav) return;
  const int mode = guardIndex(keys::ModeSelected.get(), kModeCount, "ModeSelected");
  if (!loadMapNav(*nav, parts.maps[mode], mode))
    engine::logWarning("GAMEPLAY: the map {} gave no walkable ground; enemies will not find paths", kModeTitles[mode]);
}

void makePlayer(GameplayParts& parts) {
  GameManager& gm = *parts.manager;
  const PlayerRig player = buildPlayerRig(parts.guns);
  gm.Player = player.root;
  const CrosshairHud crosshair = buildCrosshairHud(gm.HeadShotObj);
  fitCrosshair(*player.shots, crosshair);
  player.shots->FireButton = player.shots->ShootingButton = parts.hud.fireButton;
  player.inventory->AIM = crosshair.root;
  player.inventory->ammotext = parts.hud.ammotext;
  player.inventory->grenadetext = parts.hud.grenadetext;
  gm.ArmMaterial = player.arms;
  gm.ArmsTextures = player.skins;
  gm.TerroristEnemyPrefab = soldierTemplates();
  gm.ZombieEnemyPrefab = zombieTemplate();
}

}  // namespace

void buildGameplayScene(engine::SceneBuild& build) {
  auto parts = std::make_shared<GameplayParts>();
  build.step("data", [parts] { makeController(*parts); }, kDataWeight);
  for (int m = 0; m < kModeCount; ++m)
    build.step(std::string("map ") + kModeTitles[m], [parts, m] { makeMap(*parts, m); }, kMapWeight);
  build.step("navigation", [parts] { loadSelectedMapNav(*parts); }, kNavWeight);
  build.step("hud", [parts] { parts->hud = buildGameplayHud(*parts->manager, *parts->timer); }, kUiWeight);
  build.step("panels", [parts] { buildGameplayPanels(*parts->manager, parts->guns); }, kUiWeight);
  build.step("player", [parts] { makePlayer(*parts); }, kUiWeight);
}

}  // namespace game
