#include "game/scenes/train_layout.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/soldier_templates.h"
#include "game/scenes/train_art.h"
#include "game/train/controll_checker.h"
#include "game/train/junction_prompt.h"
#include "game/train/objectives_panel.h"
#include "game/train/train_indicator.h"
#include "game/train/train_mover.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

constexpr float kGauge = 1.5f;          // between the rails
constexpr float kSleeperStep = 1.2f;
constexpr float kCurveStep = 2.5f;      // rail pieces through a junction
constexpr float kAheadAt = 50.0f;       // "junction ahead": this far before the parting
constexpr float kIndicatorAt = 35.0f;   // the choice: this far before the parting
constexpr float kCheckerAt = 3.0f;      // on the points: switching blocked from here
constexpr float kWarningLead = 70.0f;   // the raiders' warning, this far before the first of them
constexpr float kRaiderOffset = 16.0f;  // metres from the line
constexpr float kPlatformOffset = 5.2f;
constexpr float kWarningClear = 40.0f;  // the warning keeps this far from a junction's choice

const Vec4 kRail{0.42f, 0.4f, 0.38f, 1.0f};
const Vec4 kSleeper{0.3f, 0.22f, 0.15f, 1.0f};
const Vec4 kBallast{0.42f, 0.39f, 0.35f, 1.0f};
const Vec4 kGreenLamp{0.2f, 1.0f, 0.35f, 1.0f};

/// Where the raiders' warning stands: kWarningLead before the first raider, but never where it
/// could still be typing when a junction asks for the track, nor before the train has left.
float warningSpot(const TrainLevelPlan& plan) {
  float at = plan.raiders.front().at - kWarningLead;
  for (auto j = plan.junctions.rbegin(); j != plan.junctions.rend(); ++j) {
    const float choice = j->at - kIndicatorAt;
    if (at > choice - kWarningClear && at < choice + 5.0f) at = choice - kWarningClear;
  }
  return std::max(at, kCabSeatZ + 10.0f);
}

float sideSign(TrackSide s) { return s == TrackSide::Right ? 1.0f : -1.0f; }

engine::BoxCollider& volume(GameObject& o, Vec3 size, bool trigger) {
  auto& box = o.addComponent<engine::BoxCollider>();
  box.size = size;
  box.center = {0.0f, size.y / 2, 0.0f};
  box.isTrigger = trigger;
  return box;
}

// The line's trigger volumes span the track and no more: the raiders' sight lines to the train
// cross the line, and a trigger is in the way of a sight ray.
const Vec3 kLineVolume{4.0f, 4.0f, 1.0f};

/// A trigger volume across the line at `z` that calls `then` when the rider enters it.
GameObjectTrigger& lineTrigger(const std::string& name, Transform& parent, float z, std::function<void()> then) {
  GameObject& o = placePiece(name, parent, {0.0f, 0.0f, z});
  volume(o, kLineVolume, true);
  auto& trigger = o.addComponent<GameObjectTrigger>();
  trigger.TagName = "Player";
  trigger.onTriggerEnterEvent.addListener(std::move(then));
  return trigger;
}

/// Rails and sleepers from `a` to `b` (one straight piece).
void trackPiece(engine::MeshBuilder& b, Vec3 a, Vec3 c) {
  const Vec3 d = c - a;
  const float length = glm::length(d);
  if (length <= 0.0f) return;
  const engine::Quat turn = engine::angleAxis(std::atan2(d.x, d.z) * 57.2957795f, {0, 1, 0});
  const Vec3 side = turn * Vec3{1, 0, 0};
  const Vec3 mid = (a + c) * 0.5f;
  b.box(mid + Vec3{0, 0.05f, 0}, {3.2f, 0.1f, length + 0.05f}, kBallast, turn);
  for (float s : {-kGauge / 2, kGauge / 2}) b.box(mid + side * s + Vec3{0, 0.22f, 0}, {0.08f, 0.14f, length + 0.05f}, kRail, turn);
  for (float t = kSleeperStep / 2; t < length; t += kSleeperStep)
    b.box(a + d * (t / length) + Vec3{0, 0.12f, 0}, {2.4f, 0.08f, 0.25f}, kSleeper, turn);
}

/// The track swung out to `sign` through the junction parting at `at`.
void branchTrack(engine::MeshBuilder& b, float at, float sign) {
  for (float s = 0.0f; s < kJunctionSpan; s += kCurveStep) {
    const float s1 = std::min(s + kCurveStep, kJunctionSpan);
    trackPiece(b, {sign * kJunctionOffset * TrainMover::swing(s / kJunctionSpan), 0, at + s},
               {sign * kJunctionOffset * TrainMover::swing(s1 / kJunctionSpan), 0, at + s1});
  }
}

void buildLine(const TrainLevelPlan& plan, Transform& root) {
  engine::MeshBuilder b;
  float from = -20.0f;
  for (const TrainJunction& j : plan.junctions) {
    trackPiece(b, {0, 0, from}, {0, 0, j.at});
    branchTrack(b, j.at, -1.0f);
    branchTrack(b, j.at, 1.0f);
    from = j.at + kJunctionSpan;
  }
  trackPiece(b, {0, 0, from}, {0, 0, plan.length + 5.0f});
  drawPiece(placePiece("Line", root, {0, 0, 0}), b.build());
}

/// The pair of track colliders of junction `n`, each a trigger along its track's middle with the
/// signal that shows while it is the one set, and the blockade on the closed one.
void buildJunction(const TrainJunction& j, size_t n, Transform& root, const TrainLayoutLinks& links) {
  const std::string id = std::to_string(n);
  for (TrackSide side : {TrackSide::Left, TrackSide::Right}) {
    const float sign = sideSign(side);
    const bool left = side == TrackSide::Left;
    GameObject& track = placePiece((left ? "TrackLeft" : "TrackRight") + id, root,
                               {sign * kJunctionOffset, 0.0f, j.at + kJunctionSpan / 2});
    volume(track, {3.0f, 1.0f, kJunctionSpan * 0.4f}, true);
    GameObject& signal = placePiece("Signal", track.transform(), {sign * 2.5f, 0.0f, -kJunctionSpan / 2 - 4.0f});
    drawPiece(signal, signalLampMesh(kGreenLamp), false);
    track.setActive(left);  // a switch always has one track set: the left one until the player picks
    if (links.switches) links.switches->RailRoad_Colliders.emplace_back(track);
    if (side == j.open) continue;
    GameObject& blockade = placePiece("Blockade" + id, track.transform(), {0.0f, 0.0f, 0.0f});
    blockade.setActive(true);
    drawPiece(blockade, derailedWagonMesh());
    volume(blockade, {4.0f, 3.0f, 2.0f}, true);
    auto& trigger = blockade.addComponent<GameObjectTrigger>();
    trigger.TagName = "Player";
    const Ref<TrainMission> mission = links.mission;
    trigger.onTriggerEnterEvent.addListener([mission] {
      if (mission) mission->Blocked();
    });
    // The blockade stands whichever track is set: it is the line, not the switch.
    blockade.transform().setParent(&root, true);
  }
}

/// The triggers that lead up to junction `n`: its pair made current, the choice, the points.
void junctionTriggers(const TrainJunction& j, size_t n, Transform& root, const TrainLayoutLinks& links) {
  const std::string id = std::to_string(n);
  GameObject& checker = placePiece("ControllChecker" + id, root, {0.0f, 0.0f, j.at - kCheckerAt});
  volume(checker, kLineVolume, true);
  const Ref<ControllChecker> check = checker.addComponent<ControllChecker>();
  const int pair = static_cast<int>(n);
  lineTrigger("JunctionAhead" + id, root, j.at - kAheadAt, [check, pair] {
    if (check) check->TriggerCheckker(pair);
  });
  GameObject& indicatorObject = placePiece("TrainIndicator" + id, root, {0.0f, 0.0f, j.at - kIndicatorAt});
  volume(indicatorObject, kLineVolume, true);
  TrainIndicator& indicator = indicatorObject.addComponent<TrainIndicator>();
  indicator.LeftRightButtons.assign(1, links.lockedDuringPrompt);
  if (!links.promptCanvas) return;
  JunctionPrompt prompt = buildJunctionPrompt(*links.promptCanvas);
  prompt.prompt->setName("JunctionPrompt" + id);
  bindJunctionPrompt(prompt, indicator);
  if (n == 0 && links.switches) {
    links.switches->LeftTrackSelected = prompt.leftSelected;
    links.switches->RightTrackSelected = prompt.rightSelected;
  } else {
    // One pair of track markers serves the whole line.
    GameObject::destroy(prompt.leftSelected->gameObject());
    GameObject::destroy(prompt.rightSelected->gameObject());
  }
}

void buildRaiders(const TrainLevelPlan& plan, Transform& root, GameObject& group, const TrainLayoutLinks& links) {
  const std::vector<engine::Prefab> soldiers = soldierTemplates();
  for (size_t i = 0; i < plan.raiders.size(); ++i) {
    const TrainRaider& r = plan.raiders[i];
    const float x = static_cast<float>(r.side) * kRaiderOffset;
    GameObject& post = placePiece("RaiderPost" + std::to_string(i), root, {x, 0.0f, r.at});
    volume(post, {7.0f, 0.6f, 7.0f}, false);
    engine::MeshBuilder mound;
    mound.box({0, 0.3f, 0}, {7.0f, 0.6f, 7.0f}, {0.45f, 0.4f, 0.3f, 1.0f});
    mound.box({-static_cast<float>(r.side) * 2.5f, 1.1f, 0}, {1.0f, 1.0f, 1.0f}, {0.55f, 0.38f, 0.2f, 1.0f});  // a crate to hide behind
    drawPiece(post, mound.build());
    if (soldiers.empty()) continue;
    GameObject& raider = soldiers[i % soldiers.size()].build();
    raider.setName("Raider" + std::to_string(i));
    raider.transform().setParent(&group.transform(), false);
    raider.transform().setLocalPosition({x, 0.6f, r.at});
    raider.transform().setLocalEulerAngles({0.0f, r.side > 0 ? -90.0f : 90.0f, 0.0f});
    if (auto* ai = raider.getComponent<EnemyAIController>()) ai->setPlayer(links.raiderTarget);
  }
}

void buildStation(const std::string& name, Transform& root, float z, int walkers, uint32_t seed) {
  GameObject& platform = placePiece(name, root, {-kPlatformOffset, 0.0f, z});
  drawPiece(platform, platformMesh(kStationLength));
  volume(platform, {6.0f, 1.0f, kStationLength}, false);
  engine::Random pick(seed);
  for (int w = 0; w < walkers; ++w) {
    WalkerLayout walker;
    walker.name = name + "Walker" + std::to_string(w);
    const float lane = pick.range(-2.0f, 1.5f);
    walker.points = {Vec3{lane, 1.0f, pick.range(-13.0f, -4.0f)}, Vec3{lane, 1.0f, pick.range(4.0f, 13.0f)}};
    walker.wait = pick.range(1.0f, 4.0f);
    walker.clothes = {pick.range(0.2f, 0.8f), pick.range(0.2f, 0.6f), pick.range(0.2f, 0.7f)};
    buildWalker(walker, platform.transform());
  }
}

void buildTrees(const TrainLevelPlan& plan, Transform& root, uint32_t seed) {
  engine::MeshBuilder b;
  engine::Random pick(seed);
  for (float z = -10.0f; z < plan.length + 40.0f; z += pick.range(6.0f, 14.0f))
    for (float sign : {-1.0f, 1.0f}) {
      const Vec3 at{sign * pick.range(24.0f, 60.0f), 0.0f, z};
      const float h = pick.range(3.0f, 7.0f);
      b.cylinder(at + Vec3{0, h * 0.3f, 0}, 0.25f, h * 0.6f, {0.35f, 0.25f, 0.15f, 1.0f}, engine::kIdentity, 6);
      b.sphere(at + Vec3{0, h * 0.75f, 0}, h * 0.35f, {0.18f, pick.range(0.3f, 0.45f), 0.15f, 1.0f}, 8, 6);
    }
  drawPiece(placePiece("Trees", root, {0, 0, 0}), b.build());
}

void buildTriggers(const TrainLevelPlan& plan, Transform& root, const TrainLayoutLinks& links) {
  const std::string briefing = plan.briefing;
  const Ref<GameObjective> objective = links.objective;
  // The rider stands in it from the start: the briefing shows at once, the train waits for its OK.
  lineTrigger("StartObjective", root, kCabSeatZ, [briefing, objective] {
    if (objective) objective->ObjecttobeOn();
    if (ObjectivePanelController::instance) ObjectivePanelController::instance->ShowObjectivePanel(briefing);
  });
  if (!plan.raiders.empty()) {
    lineTrigger("RaidersWarning", root, warningSpot(plan), [] {
      if (ObjectivePanelController::instance) ObjectivePanelController::instance->ShowObjectivePanel(kRaidersWarning);
    });
  }
  const Ref<TrainMission> mission = links.mission;
  lineTrigger("StationTrigger", root, plan.length - kStationTriggerLead, [mission] {
    if (mission) mission->ArriveAtStation();
  });
}

}  // namespace

engine::Prefab trainLevelLayout(const TrainLevelPlan& plan, size_t index, const TrainLayoutLinks& links) {
  const std::string name = "Level" + std::to_string(index + 1);
  return engine::Prefab{name, [plan, index, links, name]() -> GameObject& {
    GameObject& level = GameObject::create(name);
    Transform& root = level.transform();
    buildLine(plan, root);
    for (size_t n = 0; n < plan.junctions.size(); ++n) {
      buildJunction(plan.junctions[n], n, root, links);
      junctionTriggers(plan.junctions[n], n, root, links);
    }
    GameObject& raiders = GameObject::create("Raiders", &root);
    buildRaiders(plan, root, raiders, links);
    raiders.setActive(false);  // shown with the briefing
    if (links.objective && index < links.objective->objective.size()) {
      auto& entry = links.objective->objective[index];
      entry.ThingstoOn = {Ref<GameObject>(raiders), links.horn};
    }
    const uint32_t seed = 1000u + static_cast<uint32_t>(index) * 17u;
    buildStation("StartPlatform", root, 0.0f, plan.walkers / 2, seed);
    buildStation("StationPlatform", root, plan.length - kStationLength / 2 - 2.0f, plan.walkers - plan.walkers / 2, seed + 1);
    drawPiece(placePiece("BufferStop", root, {0.0f, 0.0f, plan.length + 1.0f}), bufferStopMesh());
    buildTrees(plan, root, seed + 2);
    buildTriggers(plan, root, links);
    return level;
  }};
}

}  // namespace game
