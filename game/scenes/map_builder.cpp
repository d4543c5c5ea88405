/*
 * Turns a MapLayout into scene objects for one game mode. buildMap makes separate trees: the map
 * root with its ground, props, ladders, walkers, pickups and lights, then the player starts, an
 * optional fixed start and the enemy spawn group, and returns them in a BuiltMap. The map root and
 * the spawn group are left inactive for the caller to switch on. Boxes, props and ladders take
 * their materials from one shelf that lasts for the call. solidTriangles then reads the static
 * solid colliders back out of a built tree, even while it is inactive.
 */
#include "game/scenes/map_builder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/animation/animator.h"
#include "engine/core/layers.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/npc_movement.h"
#include "game/gameplay/spawn_points_getter.h"
#include "game/player/gun_roster.h"
#include "game/player/ladder.h"
#include "game/quality/ground_shadow.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/pickup_templates.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kFloorThickness = 1.0f;
constexpr float kWallThickness = 1.0f;
// Ladders: two rails and rungs, standing a little above the top they reach so there is something to
// hold on stepping off. The climber's line runs kLadderStandOff out from the rails, so the capsule
// clears what the ladder leans on; the volume reaches kLadderOverTop above the top, so the climb ends
// with the feet over it.
constexpr float kLadderWidth = 0.6f;
constexpr float kRailThickness = 0.07f;
constexpr float kRungSpacing = 0.3f;
constexpr float kRailsOverTop = 1.0f;
constexpr float kLadderStandOff = 0.5f;
constexpr float kLadderOverTop = 0.3f;
constexpr float kLadderVolumeWidth = 1.0f, kLadderVolumeDepth = 1.0f;  // its height follows the ladder
constexpr float kWalkSpeed = 1.4f;
constexpr float kWalkCycle = 1.1f;  // seconds a stride pair takes

/// Props of one colour share one material, so the renderer draws them together.
class MaterialShelf {
 public:
  // Returns the material for a colour, making it on first request. Colours match only when their
  // floats are exactly equal. Glow is part of the key because a glowing prop is unlit and
  // emissive, so it cannot share with a plain prop of the same colour.
  std::shared_ptr<engine::Material> get(const Vec3& colour, bool glow) {
    auto key = std::make_tuple(colour.r, colour.g, colour.b, glow);
    // Indexing inserts an empty pointer for a new key, and the reference lets the branch below
    // fill that same entry.
    auto& m = shelf_[key];
    if (!m) {
      m = engine::Material::make(Vec4(colour, 1.0f), /*lit=*/!glow);
      if (glow) m->emission = colour;
    }
    return m;
  }

 private:
  std::map<std::tuple<float, float, float, bool>, std::shared_ptr<engine::Material>> shelf_;
};

// `centre` is the middle of the box, not its foot. The size goes into the scale of a unit cube
// that also carries the collider, so what is seen and what is solid stay the same size.
GameObject& solidBox(const std::string& name, engine::Transform& parent, const Vec3& centre, const Vec3& size,
                     const std::shared_ptr<engine::Material>& material) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(centre);
  o.transform().setLocalScale(size);
  o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::Primitive::Cube), material);
  o.addComponent<engine::BoxCollider>();
  return o;
}

void buildGround(const MapLayout& layout, engine::Transform& root, MaterialShelf& shelf) {
  // The layout's size is a ground plan: its y is the depth along world z.
  const float w = layout.size.x, d = layout.size.y, h = layout.wallHeight;
  // Sunk by half its thickness so that the walking surface lies at height 0, which the walls and
  // the layout's positions build on.
  solidBox("Floor", root, {0, -kFloorThickness / 2, 0}, {w, kFloorThickness, d}, shelf.get(layout.floorColour, false))
      .setTag(layout.floorSurface);
  const auto wall = shelf.get(layout.wallColour, false);
  const float t = kWallThickness;
  const std::string& tag = layout.wallSurface;
  // The walls stand outside the floor area, and these two are longer by two thicknesses to close
  // the corners. For a 40 by 30 map this wall is 42 long with its centre at z = 15.5, so its inner
  // face is at 15, the floor's edge.
  solidBox("WallNorth", root, {0, h / 2, d / 2 + t / 2}, {w + 2 * t, h, t}, wall).setTag(tag);
  solidBox("WallSouth", root, {0, h / 2, -d / 2 - t / 2}, {w + 2 * t, h, t}, wall).setTag(tag);
  solidBox("WallEast", root, {w / 2 + t / 2, h / 2, 0}, {t, h, d}, wall).setTag(tag);
  solidBox("WallWest", root, {-w / 2 - t / 2, h / 2, 0}, {t, h, d}, wall).setTag(tag);
}

void addPropCollider(GameObject& o, const PropLayout& p) {
  // Upright cylinders at least as tall as they are wide stand on round capsules; squat ones (drums
  // on their side, pads, tanks lower than wide) keep the box that holds them.
  if (p.shape == PropShape::Cylinder && p.size.y >= std::max(p.size.x, p.size.z)) {
    // A cylinder of size 1 x 3 x 1 gets this capsule, while one of 2 x 1 x 2 falls to the box
    // below.
    o.addComponent<engine::CapsuleCollider>();
  } else {
    auto& box = o.addComponent<engine::BoxCollider>();
    if (p.shape == PropShape::Cylinder) box.size = {1.0f, 2.0f, 1.0f};  // the unit cylinder is 2 tall
  }
}

void buildProp(const PropLayout& p, engine::Transform& root, MaterialShelf& shelf) {
  GameObject& o = GameObject::create(p.name, &root);
  // The layout gives the foot of the prop, so the centre is lifted by half the height. The
  // rotation turns the prop about that centre, so for a tilted prop the position is no longer its
  // lowest point.
  o.transform().setLocalPosition(p.position + Vec3(0.0f, p.size.y / 2, 0.0f));
  o.transform().setLocalEulerAngles(p.rotation);
  const bool box = p.shape == PropShape::Box;
  // The cylinder mesh is 2 tall, so its height scale is halved: a size of 3 gives a scale of 1.5
  // and 1.5 * 2 = 3.
  o.transform().setLocalScale(box ? p.size : Vec3(p.size.x, p.size.y / 2, p.size.z));
  o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(box ? engine::Primitive::Cube : engine::Primitive::Cylinder),
                                       shelf.get(p.colour, p.glow));
  o.setTag(p.surface);
  // Without a collider the prop is scenery only, and solidTriangles does not see it either.
  if (p.solid) addPropCollider(o, p);
}

void ladderPart(const char* name, engine::Transform& ladder, const Vec3& centre, const Vec3& size,
                const std::shared_ptr<engine::Material>& material) {
  GameObject& part = GameObject::create(name, &ladder);
  part.transform().setLocalPosition(centre);
  part.transform().setLocalScale(size);
  part.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::Primitive::Cube), material);
}

// Takes a world position because the volume is shifted and turned half round, so a ladder-local
// offset would end up on the wrong side.
GameObject& ladderMarker(const char* name, engine::Transform& volume, const Vec3& world) {
  GameObject& marker = GameObject::create(name, &volume);
  marker.transform().setPosition(world);
  return marker;
}

/// The rails and rungs (seen, not solid: the player climbs through the volume in front of them) and
/// the trigger volume whose Ladder feeds the climb. Local +Z is the way the climber faces.
void buildLadder(const LadderLayout& l, engine::Transform& root, MaterialShelf& shelf) {
  GameObject& o = GameObject::create(l.name, &root);
  o.transform().setLocalPosition(l.position);
  o.transform().setLocalEulerAngles({0.0f, l.yaw, 0.0f});
  const auto material = shelf.get(l.colour, false);
  // For a ladder 3 high the rails are 4 high, and the rungs run from 0.3 to 3.9.
  const float railHeight = l.height + kRailsOverTop, railX = kLadderWidth / 2;
  const Vec3 rail{kRailThickness, railHeight, kRailThickness};
  ladderPart("RailLeft", o.transform(), {-railX, railHeight / 2, -kRailThickness / 2}, rail, material);
  ladderPart("RailRight", o.transform(), {railX, railHeight / 2, -kRailThickness / 2}, rail, material);
  const Vec3 rung{kLadderWidth, kRailThickness * 0.7f, kRailThickness * 0.7f};
  for (float y = kRungSpacing; y < railHeight; y += kRungSpacing)
    ladderPart("Rung", o.transform(), {0.0f, y, -kRailThickness / 2}, rung, material);

  // For the same ladder of 3 the climb volume ends at 3.3.
  const float top = l.height + kLadderOverTop;
  GameObject& volume = GameObject::create("LadderVolume", &o.transform());
  // Not a thing to hit: on the layer shot rays leave out, so they reach the wall behind.
  volume.setLayer(engine::Layers::nameToLayer("Ignore Raycast"));
  // The volume stands on the ladder's foot and reaches from the rails one depth towards the
  // climber, local z 0 to -1.
  volume.transform().setLocalPosition({0.0f, top / 2, -kLadderVolumeDepth / 2});
  volume.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // Ladder turns the climber against its forward
  auto& trigger = volume.addComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {kLadderVolumeWidth, top, kLadderVolumeDepth};
  auto& ladder = volume.addComponent<Ladder>();
  const engine::Transform& frame = o.transform();
  // The markers are computed in the ladder's own frame, not the turned volume's, so the ladder's
  // position and yaw have to be set before this. Both lie at z = -0.5, the middle of the volume's
  // depth.
  ladder.ladderBottom = ladderMarker("LadderBottom", volume.transform(), frame.transformPoint({0, 0, -kLadderStandOff})).transform();
  ladder.ladderTop = ladderMarker("LadderTop", volume.transform(), frame.transformPoint({0, top, -kLadderStandOff})).transform();
}

void buildLights(const MapLayout& layout, engine::Transform& root) {
  GameObject& sun = GameObject::create("Sun", &root);
  sun.transform().setLocalEulerAngles(layout.sunRotation);
  auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
  light.setColor(layout.sunColour);
  light.setIntensity(layout.sunIntensity);
  for (size_t i = 0; i < layout.lamps.size(); ++i) {
    const LampLayout& l = layout.lamps[i];
    GameObject& lamp = GameObject::create("Lamp" + std::to_string(i), &root);
    lamp.transform().setLocalPosition(l.position);
    auto& point = lamp.addComponent<engine::Light>(engine::LightType::Point);
    point.setColor(l.colour);
    point.setIntensity(l.intensity);
    point.setRange(l.range);
  }
}

// With a null parent the object stands at the scene's top level, and its local position is then
// its world position.
GameObject& startPoint(const std::string& name, engine::Transform* parent, const StartLayout& s) {
  GameObject& o = GameObject::create(name, parent);
  o.transform().setLocalPosition(s.position);
  o.transform().setLocalEulerAngles({0.0f, s.yaw, 0.0f});
  return o;
}

GameObject& buildSpawnGroup(const MapLayout& layout, int mode) {
  GameObject& group = GameObject::create("ModesEnemySpawnObjects" + std::to_string(mode));
  // Switched off before the getter is added, so the spawn points created after it are all in place
  // when the group is activated.
  group.setActive(false);
  GameObject& store = GameObject::create("SpawnPoints", &group.transform());
  store.addComponent<SpawnPointsGetter>();
  for (size_t i = 0; i < layout.spawnPoints.size(); ++i)
    GameObject::create("SpawnPoint" + std::to_string(i), &store.transform())
        .transform()
        .setLocalPosition(layout.spawnPoints[i]);
  return group;
}

engine::Prefab pickupTemplate(const PickupLayout& p, const GunRoster& roster) {
  switch (p.kind) {
    // Indexes the roster without a range test; buildPickups has already skipped guns outside it.
    case PickupKind::Gun: return gunPickup(p.gun, roster.guns[static_cast<size_t>(p.gun)].model);
    case PickupKind::Ammo: return ammoPickup();
    case PickupKind::Cash: return cashPickup();
    // Health leaves the switch for the return below, which also gives the function a result for an
    // unlisted kind.
    case PickupKind::Health: break;
  }
  return healthPickup();
}

/// The map's pickups, under its root so only the map in play holds them. A gun the roster lacks is
/// left out: the inventory has no such gun to give.
void buildPickups(const MapLayout& layout, engine::Transform& root, const GunRoster& roster) {
  for (const PickupLayout& p : layout.pickups) {
    // The cast also catches negative gun numbers, which become huge and fail the same comparison.
    if (p.kind == PickupKind::Gun && static_cast<size_t>(p.gun) >= roster.guns.size()) {
      engine::logWarning("DATA: {}: the pickup of gun {} is left out, the shop has {} guns", layout.file, p.gun,
                         roster.guns.size());
      continue;
    }
    instantiate(pickupTemplate(p, roster), p.position, engine::kIdentity, &root);
  }
}

}  // namespace

BuiltMap buildMap(const MapLayout& layout, int mode, const GunRoster& roster) {
  BuiltMap built;
  GameObject& root = GameObject::create("Maps" + std::to_string(mode));
  root.setActive(false);
  // Lives only for this call; the renderers share ownership of the materials and keep them alive
  // afterwards.
  MaterialShelf shelf;
  buildGround(layout, root.transform(), shelf);
  for (const PropLayout& p : layout.props) buildProp(p, root.transform(), shelf);
  for (const LadderLayout& l : layout.ladders) buildLadder(l, root.transform(), shelf);
  for (const WalkerLayout& w : layout.walkers) buildWalker(w, root.transform());
  buildPickups(layout, root.transform(), roster);
  buildLights(layout, root.transform());
  built.root = root;

  // Kept outside the map root, so switching the map off does not switch off the starts.
  GameObject& starts = GameObject::create("ModesPlayerPositions" + std::to_string(mode));
  for (size_t i = 0; i < layout.playerStarts.size(); ++i)
    startPoint("PlayerStart" + std::to_string(i), &starts.transform(), layout.playerStarts[i]);
  built.playerStarts = starts.transform();
  // When the layout has no fixed start, the field keeps its default, so callers have to test it.
  if (layout.fixedStart) built.fixedStart = startPoint("curntPlayerSpwanPoint", nullptr, *layout.fixedStart);
  built.spawnGroup = buildSpawnGroup(layout, mode);
  return built;
}

std::vector<Vec3> solidTriangles(const GameObject& root) {
  std::vector<Vec3> triangles;
  // Inactive objects are included because buildMap hands its root over switched off. Triggers such
  // as the ladder volumes are skipped, as they block nothing, and so are colliders that can move.
  for (engine::Collider* c : root.getComponentsInChildren<engine::Collider>(/*includeInactive=*/true))
    if (!c->isTrigger && c->isStatic()) c->appendWorldTriangles(triangles);
  return triangles;
}

namespace {

// A walker's gait: "Walk" sets it pacing, "Rest" stands it still.
std::shared_ptr<const engine::AnimatorController> walkerGait() {
  // Built on the first call and then shared by every walker, so it must not be changed for a
  // single one.
  static const std::shared_ptr<const engine::AnimatorController> gait = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addParameter("Walk", engine::ParameterType::Trigger).addParameter("Rest", engine::ParameterType::Trigger);
    c->addState({"Idle", 1.0f}).addState({"Walk", kWalkCycle, 1.0f, true, engine::poses::bob(0.04f, 0.05f, 3.0f)});
    c->addTransition({"", "Walk", {{"Walk"}}, -1.0f, 0.2f});
    c->addTransition({"", "Idle", {{"Rest"}}, -1.0f, 0.3f});
    return c;
  }();
  return gait;
}

}  // namespace

void buildWalker(const WalkerLayout& w, engine::Transform& root) {
  GameObject& o = GameObject::create(w.name, &root);
  // The walker needs at least two points, because it is placed on the second.
  o.transform().setLocalPosition(w.points[1]);  // so its first walk, to point 0, starts at once
  o.addComponent<engine::NavMeshAgent>().setSpeed(kWalkSpeed);
  // The figure is a child, so the walking bob plays on it while the agent moves the parent.
  GameObject& figure = GameObject::create("Figure", &o.transform());
  HumanoidLook look;
  look.shirt = Vec4(w.clothes, 1.0f);
  look.helmet = false;
  // The material is plain white because the clothes colour is already passed to the mesh through
  // the look.
  figure.addComponent<engine::MeshRenderer>(humanoidMesh(look), engine::Material::make(Vec4(1.0f)));
  figure.addComponent<engine::Animator>().setController(walkerGait());
  auto& walker = o.addComponent<NPCMovement>();
  for (size_t i = 0; i < w.points.size(); ++i) {
    // The points hang under the map root and not under the walker, otherwise they would move along
    // with it and never be reached.
    GameObject& point = GameObject::create(w.name + "Point" + std::to_string(i), &root);
    point.transform().setLocalPosition(w.points[i]);
    walker.target.emplace_back(point.transform());
  }
  // These strings have to match the trigger names declared in walkerGait.
  walker.AnimName = {"Walk", "Rest", "Walk"};
  walker.TargetTime = w.wait;
  o.addComponent<WalkerRounds>();
  o.addComponent<GroundShadow>();
}


}  // namespace game
