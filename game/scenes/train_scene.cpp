/*
 * Sets up the train mission's scene in five build steps that pass their results along in one
 * shared TrainParts. The first step loads the level plans and picks the saved level; the next two
 * build the surroundings and the train for that level, with its rider, cameras and sounds. The HUD
 * follows, because it needs the camera views and feeds the crew's health bar. The mission step
 * comes last: it ties everything together and gives the loader one layout per plan. Each step
 * dereferences or copies what earlier ones stored, so their order is fixed.
 */
#include "game/scenes/train_scene.h"

#include <memory>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "game/audio/game_play_sound.h"
#include "game/audio/sound_controller.h"
#include "game/audio/sounds_handler.h"
#include "game/cameras/camera_chaing.h"
#include "game/cameras/camera_target.h"
#include "game/cameras/free_look_camera_target.h"
#include "game/cameras/player_cam_controler.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/scenes/train_art.h"
#include "game/scenes/train_hud.h"
#include "game/scenes/train_layout.h"
#include "game/secondary/guns_selection.h"
#include "game/train/coins_win.h"
#include "game/train/guns_spawner.h"
#include "game/train/level_loader.h"
#include "game/train/objectives_panel.h"
#include "game/train/train_gun.h"
#include "game/train/train_levels.h"
#include "game/train/train_mission.h"
#include "game/train/train_mover.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

constexpr size_t kWagons = 3;
constexpr float kLookSpeed = 1.2f;  // degrees per unit of look input
// The raiders' shots take about this long to reach the line (a soldier's bullet flies 100 m/s and
// the posts stand 16 m out): they aim this far ahead of the rider so a running train can be hit.
constexpr float kRaiderShotFlight = 0.2f;
const Vec4 kWagonPaints[kWagons] = {{0.2f, 0.32f, 0.5f, 1.0f}, {0.45f, 0.35f, 0.2f, 1.0f}, {0.25f, 0.4f, 0.25f, 1.0f}};

/// What one step hands to the next.
struct TrainParts {
  // Every level's plan, not just the one being played: the mission step builds its objective,
  // coin, wagon and layout lists from all of them, and a level has the same index in each list.
  std::vector<TrainLevelPlan> plans;
  size_t level = 0;
  Ref<TrainMover> train;
  Ref<CameraChaing> views;
  Ref<TrainCrew> crew;
  Ref<Transform> raiderAim;
  Ref<GameObject> horn;
  // Ordered from the locomotive backwards; wagonsLeftBehind relies on this to drop wagons from the
  // rear.
  std::vector<Ref<GameObject>> wagons;
  Ref<GamePlaySound> sounds;
  TrainHudParts hud;
  // Indexes without a check, so it may be called only after readPlans has filled `plans` and set
  // `level`.
  const TrainLevelPlan& plan() const { return plans[level]; }
};

engine::AudioSource& source(GameObject& o, const char* clip, bool loop) {
  auto& s = o.addComponent<engine::AudioSource>();
  s.setClip(engine::AudioClip::load(clip));
  s.setLoop(loop);
  // Nothing sounds merely because the scene has loaded: even the looping music and rumble stay
  // silent until a component starts them.
  s.setPlayOnAwake(false);
  return s;
}

void readPlans(TrainParts& parts) {
  parts.plans = loadTrainLevels(trainLevelsPath());
  // The saved number passes through guardIndex with the plan count because it may not fit the
  // loaded list, and plan() does no check of its own.
  parts.level = static_cast<size_t>(guardIndex(keys::Level_No.get(), static_cast<int>(parts.plans.size()), "Level_No"));
}

engine::Environment environmentOf(TimeOfDay time) {
  engine::Environment e;
  // Linear fog thickens evenly between start and end: with 80 and 380, something 230 m away is
  // half hidden. These are the shared values; the cases below set the colours, and night also
  // changes the end.
  e.fog.mode = engine::FogMode::Linear;
  e.fog.start = 80.0f;
  e.fog.end = 380.0f;
  switch (time) {
    case TimeOfDay::Day:
      e.sky = {{0.3f, 0.52f, 0.85f}, {0.78f, 0.85f, 0.92f}, {0.35f, 0.33f, 0.3f}, 1.0f};
      e.fog.color = {0.74f, 0.8f, 0.87f};
      e.ambient = {0.45f, 0.45f, 0.48f};
      break;
    case TimeOfDay::Dusk:
      e.sky = {{0.2f, 0.2f, 0.42f}, {0.95f, 0.55f, 0.3f}, {0.2f, 0.16f, 0.15f}, 1.6f};
      e.fog.color = {0.7f, 0.48f, 0.36f};
      e.ambient = {0.32f, 0.27f, 0.28f};
      break;
    case TimeOfDay::Night:
      e.sky = {{0.02f, 0.03f, 0.08f}, {0.1f, 0.12f, 0.2f}, {0.03f, 0.03f, 0.04f}, 1.0f};
      e.fog.color = {0.06f, 0.07f, 0.11f};
      // Only the far end moves in: the fog still starts at 80 m but is complete at 220 m instead
      // of 380 m.
      e.fog.end = 220.0f;
      e.ambient = {0.24f, 0.25f, 0.34f};
      break;
  }
  return e;
}

void buildWorld(const TrainParts& parts) {
  const TrainLevelPlan& plan = parts.plan();
  GameObject& world = GameObject::create("World");
  world.addComponent<engine::RenderSettings>(environmentOf(plan.time));
  GameObject& sun = placePiece("Sun", world.transform(), {0, 0, 0});
  // The low 12 degree pitch at dusk gives long, grazing light; day and night share the 50 degree
  // pitch and differ in intensity.
  sun.transform().setLocalEulerAngles({plan.time == TimeOfDay::Dusk ? 12.0f : 50.0f, -30.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
  light.setIntensity(plan.time == TimeOfDay::Day ? 1.0f : plan.time == TimeOfDay::Dusk ? 0.6f : 0.3f);  // the moon at night
  if (plan.time == TimeOfDay::Dusk) light.setColor({1.0f, 0.75f, 0.55f});
  engine::MeshBuilder ground;
  // Centred on the middle of the line with a fixed amount added to its length, so the ground runs
  // equally far past both ends whatever the level's length. It lies 2 cm below zero, where the
  // ballast has its underside, so the two surfaces don't flicker through each other.
  ground.plane({0, -0.02f, plan.length / 2}, {400.0f, plan.length + 400.0f}, {0.36f, 0.44f, 0.24f, 1.0f});
  drawPiece(placePiece("Ground", world.transform(), {0, 0, 0}), ground.build());
}

/// Lights under `parent`: a point light and a glowing lamp at each of `at`.
GameObject& lightGroup(const std::string& name, Transform& parent, std::initializer_list<Vec3> at, Vec3 colour,
                       float range, float intensity) {
  // The group sits at the parent's origin, so the positions in `at` are in the parent's own
  // coordinates, and switching the group on or off takes all its lamps with it.
  GameObject& group = placePiece(name, parent, {0, 0, 0});
  int n = 0;
  for (const Vec3& p : at) {
    GameObject& lamp = placePiece(name + "Lamp" + std::to_string(n++), group.transform(), p);
    auto& light = lamp.addComponent<engine::Light>(engine::LightType::Point);
    light.setColor(colour);
    light.setRange(range);
    light.setIntensity(intensity);
    drawPiece(lamp, lampGlowMesh(), false);
  }
  return group;
}

/// The cab camera with free look and the chosen gun, on the rider, and the rider's health.
GameObject& buildRider(TrainParts& parts, Transform& train) {
  GameObject& rider = placePiece("Player", train, {0.0f, kCabFloor, kCabSeatZ});
  // The trigger volumes along the line react to this tag alone: without it there would be no
  // briefing, junction prompt, blockade hit or station arrival.
  rider.setTag("Player");
  auto& body = rider.addComponent<engine::CharacterController>();
  body.height = 1.7f;
  body.radius = 0.35f;
  // Half the height, which puts the capsule's foot at the rider's origin on the cab floor.
  body.center = {0.0f, 0.85f, 0.0f};
  parts.crew = rider.addComponent<TrainCrew>();
  GameObject& eye = placePiece("CabView", rider.transform(), {0.0f, 1.6f, 0.0f});
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<engine::Camera>();
  // The near plane is 5 cm because the cab walls and the gun, held half a metre ahead, are close
  // to the eye. The far plane lies beyond the longest fog end of 380 m, so scenery fades out
  // before it is cut off.
  camera.setClipPlanes(0.05f, 450.0f);
  camera.setFieldOfView(62.0f);
  auto& look = eye.addComponent<PlayerCamControler>();
  look.speedH = look.speedV = kLookSpeed;
  const auto& guns = gunsDataAssets();
  // With no guns the index is a mere placeholder, as the next check then skips the record; a null
  // record is skipped too, and the gun keeps its own defaults.
  const int chosen = guns.empty() ? 0 : guardIndex(GunsSelection::currentGun, static_cast<int>(guns.size()), "currentGun");
  auto& gun = eye.addComponent<TrainGun>();
  if (!guns.empty() && guns[static_cast<size_t>(chosen)]) gun.fromRecord(*guns[static_cast<size_t>(chosen)]);
  gun.shot = source(eye, "shot_rifle", false);
  GameObject& holder = placePiece("GunHolder", eye.transform(), {0.26f, -0.28f, 0.5f});
  auto& spawner = holder.addComponent<GunsSpawner>();
  spawner.gunsData = guns;
  // A function rather than a value, so the spawner gets the selection as it stands when it asks,
  // not as it was when the scene was built.
  spawner.currentGun = [] { return GunsSelection::currentGun; };
  spawner.holder = holder.transform();
  GameObject& flash = placePiece("MuzzleFlash", holder.transform(), {0.0f, 0.06f, 0.65f});
  drawPiece(flash, lampGlowMesh(), false);
  flash.setActive(false);
  gun.muzzleFlash = flash;
  return eye;
}

/// What the raiders aim at: a point riding ahead of the rider by a shot's flight, with a trigger of
/// a standing man's size tagged "Body" that their sight finds (only "Player"-tagged colliders set off
/// the line's triggers, so it sets off none).
void buildRaiderAim(TrainParts& parts, Transform& train) {
  // The lead is speed times flight time: at a speed of 10 the point rides 10 * 0.2 = 2 m ahead of
  // the seat. As a child of the train it keeps that distance, even when the train stands still.
  GameObject& aim = placePiece("RaiderAim", train, {0.0f, kCabFloor, kCabSeatZ + parts.plan().speed * kRaiderShotFlight});
  aim.setTag("Body");
  auto& sight = aim.addComponent<engine::BoxCollider>();
  sight.size = {0.8f, 1.8f, 0.8f};
  sight.center = {0.0f, 0.9f, 0.0f};
  sight.isTrigger = true;
  parts.raiderAim = aim.transform();
}

/// An outside camera rig of the train: the rig, the target pose it looks from and its camera.
GameObject& outsideRig(const std::string& name, Transform& train, Vec3 at, Vec3 euler) {
  // Target and camera start in the same pose under a rig at the train's origin. Their names are
  // built from `name`, and buildViews looks them up by those strings, so a change to the suffixes
  // must be made there as well.
  GameObject& rig = placePiece(name, train, {0, 0, 0});
  GameObject& target = placePiece(name + "Target", rig.transform(), at);
  target.transform().setLocalEulerAngles(euler);
  GameObject& camera = placePiece(name + "Camera", rig.transform(), at);
  camera.transform().setLocalEulerAngles(euler);
  auto& c = camera.addComponent<engine::Camera>();
  c.setClipPlanes(0.3f, 450.0f);
  c.setFieldOfView(55.0f);
  return rig;
}

struct TrainLooks {
  Ref<Transform> interior, interiorLights, exteriorLights;
};

/// The locomotive with its cab inside and both light groups, and the wagons behind it.
TrainLooks buildRollingStock(TrainParts& parts, Transform& train) {
  GameObject& loco = placePiece("Locomotive", train, {0, 0, 0});
  drawPiece(loco, locomotiveMesh());
  GameObject& interior = placePiece("CabInterior", loco.transform(), {0, 0, 0});
  drawPiece(interior, cabInteriorMesh());
  const float roof = 3.7f;
  GameObject& inside = lightGroup("InteriorLights", loco.transform(), {{0.0f, roof, 1.6f}}, {1.0f, 0.85f, 0.6f}, 4.0f, 0.5f);
  GameObject& outside = lightGroup("ExteriorLights", loco.transform(),
                                   {{-0.9f, 1.6f, kLocoFront + 0.2f}, {0.9f, 1.6f, kLocoFront + 0.2f}},
                                   {1.0f, 0.95f, 0.8f}, 35.0f, 2.0f);
  outside.setActive(false);  // the cab view starts with the lights inside on
  // `back` is the rear face of whatever was placed last, less a 0.8 m coupling gap. Each wagon's
  // centre lies half its length behind that, so neighbouring centres are kWagonLength + 0.8 apart.
  float back = kLocoBack - 0.8f;
  for (size_t i = 0; i < kWagons; ++i) {
    GameObject& wagon = placePiece("Wagon" + std::to_string(i + 1), train, {0.0f, 0.0f, back - kWagonLength / 2});
    drawPiece(wagon, wagonMesh(kWagonPaints[i]));
    parts.wagons.emplace_back(wagon);
    back -= kWagonLength + 0.8f;
  }
  return {interior.transform(), inside.transform(), outside.transform()};
}

/// The level's music, click and failure jingle, the door clips, the engine's rumble and the horn.
void buildTrainSounds(TrainParts& parts, Transform& train) {
  GameObject& sounds = GameObject::create("TrainSounds");
  GamePlaySound& play = sounds.addComponent<GamePlaySound>();
  play.music = source(sounds, "music_level", true);
  play.sound = source(sounds, "ui_click", false);
  play.levelFailed = source(sounds, "level_failed", false);
  parts.sounds = play;
  auto& doors = sounds.addComponent<SoundsHandler>();
  doors.DoorOpenClip = engine::AudioClip::load("door_open");
  doors.DoorCloseClip = engine::AudioClip::load("door_close");
  // The rumble and the horn hang on the train, as the listener does, so their distance to it stays
  // the same along the whole line.
  GameObject& rumble = placePiece("EngineSound", train, {0.0f, 1.5f, -3.0f});
  source(rumble, "train_rumble", true);
  rumble.addComponent<SoundController>();
  GameObject& horn = placePiece("Horn", train, {0.0f, 3.8f, 3.0f});
  source(horn, "train_horn", false);
  horn.addComponent<SoundController>();
  horn.setActive(false);  // shown by the briefing's trigger, which sounds it
  parts.horn = horn;
}

void buildViews(TrainParts& parts, GameObject& trainObject, GameObject& cab, const TrainLooks& looks) {
  Transform& train = trainObject.transform();
  GameObject& chase = outsideRig("ChaseView", train, {0.0f, 8.0f, -26.0f}, {14.0f, 0.0f, 0.0f});
  auto& seat = chase.addComponent<FreeLookCameraTarget>();
  seat.ParentTargetName = "ChaseView";
  seat.TargetName = "ChaseViewTarget";
  // The result of find is dereferenced unchecked: this name must match the camera outsideRig made
  // for "ChaseView".
  seat.cameraTransform = *chase.transform().find("ChaseViewCamera");
  GameObject& side = outsideRig("SideView", train, {11.0f, 3.5f, 8.0f}, {8.0f, -125.0f, 0.0f});
  auto& follow = side.addComponent<CameraTarget>();
  // These are the names buildTrain and buildRollingStock give their objects; renaming either one
  // there breaks this view's lookup.
  follow.ParentTargetName = "Train";
  follow.TargetName = "Locomotive";
  CameraChaing& views = trainObject.addComponent<CameraChaing>();
  views.cameraTargets = {Ref<GameObject>(cab), Ref<GameObject>(chase), Ref<GameObject>(side)};
  views.setTrain(looks.interior, looks.interiorLights, looks.exteriorLights);
  parts.views = views;
}

void buildTrain(TrainParts& parts) {
  GameObject& train = GameObject::create("Train");
  train.addComponent<engine::AudioListener>();  // on the train, so every camera view hears the same
  TrainMover& mover = train.addComponent<TrainMover>();
  const TrainLevelPlan& plan = parts.plan();
  mover.speed = plan.speed;
  // Stopping from speed v within d metres takes a deceleration of v * v / (2 * d). Here d is the
  // trigger's 22 m lead less a 3 m margin before the buffer, so 19 m: a speed of 10 gives 100 /
  // 38, about 2.6. Deriving it from the speed keeps the stopping distance equal on every level.
  mover.brakeRate = plan.speed * plan.speed / (2.0f * (kStationTriggerLead - 3.0f));
  for (const TrainJunction& j : plan.junctions) mover.partings.push_back(j.at);
  parts.train = mover;
  const TrainLooks looks = buildRollingStock(parts, train.transform());
  GameObject& cab = buildRider(parts, train.transform());
  buildRaiderAim(parts, train.transform());
  buildViews(parts, train, cab, looks);
  buildTrainSounds(parts, train.transform());
}

void buildScreens(TrainParts& parts) {
  parts.hud = buildTrainHud(*parts.views);
  // Joined up here because the crew is built with the train, before the health bar exists.
  if (parts.crew) parts.crew->HealthBar = parts.hud.healthBar;
}

ObjectiveAndDetails objectiveOf(const TrainLevelPlan& plan) {
  ObjectiveAndDetails o;
  o.Objectives = plan.name;
  const size_t junctions = plan.junctions.size(), raiders = plan.raiders.size();
  // One junction and two raiders give "REACH THE STATION: 1 JUNCTION, 2 RAIDERS"; with no raiders
  // the second part, comma included, is left out.
  o.ObjectivesDetail = fmt::format("REACH THE STATION: {} JUNCTION{}{}", junctions, junctions == 1 ? "" : "S",
                                   raiders ? fmt::format(", {} RAIDER{}", raiders, raiders == 1 ? "" : "S") : "");
  return o;
}

/// The wagons a level does not pull: one wagon for the first three levels, two up to the sixth.
std::vector<DestroyGameObjectData> wagonsLeftBehind(const TrainParts& parts) {
  std::vector<DestroyGameObjectData> out(parts.plans.size());
  for (size_t level = 0; level < out.size(); ++level) {
    // `level` counts from zero. Indices 0 to 2 keep one wagon and list the second and third for
    // removal, 3 to 5 list only the third, and from 6 on the list stays empty because the whole
    // train is pulled.
    const size_t pulled = level < 3 ? 1 : level < 6 ? 2 : kWagons;
    for (size_t w = pulled; w < parts.wagons.size(); ++w) out[level].DestrObj.push_back(parts.wagons[w]);
  }
  return out;
}

/// The mission object. LevelLoader comes first: the rest starts after the level is placed.
void buildMission(TrainParts& parts) {
  GameObject& root = GameObject::create("TrainMission");
  LevelLoader& loader = root.addComponent<LevelLoader>();
  SwtichController& switches = root.addComponent<SwtichController>();
  GameObjective& objective = root.addComponent<GameObjective>();
  objective.ObjectiveText = parts.hud.objectiveTitle;
  objective.DetailText = parts.hud.objectiveDetail;
  // Must be filled before a layout is built: the layout writes its raiders and the horn into the
  // entry at its own index, and skips that if the entry isn't there.
  for (const TrainLevelPlan& plan : parts.plans) objective.objective.push_back(objectiveOf(plan));
  root.addComponent<ObectsToDestroy>().objectToDestry = wagonsLeftBehind(parts);
  CoinsWin& coins = root.addComponent<CoinsWin>();
  for (const TrainLevelPlan& plan : parts.plans) coins.Level_Coins.push_back(plan.coins);
  TrainMission& mission = root.addComponent<TrainMission>();
  mission.train = parts.train;
  mission.sounds = parts.sounds;
  // Taken from the chosen level only, unlike the per-level lists around it.
  mission.lineLength = parts.plan().length;
  mission.levelCount = static_cast<int>(parts.plans.size());
  bindTrainPanels(parts.hud, mission);

  GameObject& panel = buildObjectivesPanel(*parts.hud.panels);
  if (auto* typed = panel.getComponent<ObjectivePanelController>()) {
    typed->inPositionClip = engine::AudioClip::load("objective_confirm");
    const Ref<TrainMission> m(&mission);
    if (auto* ok = typed->OkBtn ? typed->OkBtn->getComponent<engine::Button>() : nullptr)
      ok->onClick().addListener([m] {
        // The train leaves on the panel's OK, not when the scene starts. The raiders' warning is
        // shown through the same kind of panel controller, so this can be called again during the
        // run.
        if (m) m->Depart();
      });
  }
  // Filled by position, so the order must follow the members of TrainLayoutLinks. The pause button
  // goes in as the one a junction prompt locks.
  const TrainLayoutLinks links{switches,          mission,         objective, parts.raiderAim,
                               parts.hud.prompts, parts.hud.pause, parts.horn};
  for (size_t i = 0; i < parts.plans.size(); ++i) {
    // This stores only a template with its own copy of the plan and links; a level's objects come
    // into being when the template is built.
    loader.Levels.push_back(trainLevelLayout(parts.plans[i], i, links));
    // Every spawn point is at the origin, because the train starts there and its partings are
    // measured from the same zero as the layout's track and triggers.
    loader.SpawnPoints.emplace_back(placePiece("LevelSpawn" + std::to_string(i + 1), root.transform(), {0, 0, 0}).transform());
  }
}

}  // namespace

void buildTrainScene(engine::SceneBuild& build) {
  // Each step's lambda holds a share of the parts, so they outlive this function, which returns
  // after merely registering the steps.
  auto parts = std::make_shared<TrainParts>();
  build.step("data", [parts] { readPlans(*parts); });
  build.step("world", [parts] { buildWorld(*parts); });
  build.step("train", [parts] { buildTrain(*parts); });
  build.step("screens", [parts] { buildScreens(*parts); });
  build.step("mission", [parts] { buildMission(*parts); });
}

}  // namespace game
