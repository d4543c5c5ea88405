/*
 * Bakes or loads the mesh, then keeps a Detour crowd in step with the registered agents. The crowd
 * holds a pointer to the Detour mesh, so bake and load drop it first and build another once the
 * new mesh is ready; agents stay in agents_ meanwhile with crowdIndex_ at -1. A late frame syncs
 * the agents, updates the crowd once, then writes the poses back. Transform versions tell this
 * code's own writes from outside moves: place, warp and writePose store the version in
 * placedVersion_, and syncAgent places an agent again when it differs.
 */
#include "engine/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

constexpr float kMinTurnSpeed = 0.05f;  // slower than this an agent keeps its heading
constexpr int kMaxCorners = 256;        // the crowd's corridors hold at most 256 polygons
constexpr int kMaxPathPolys = 1024;
// A target on a crate or a ledge still draws agents to the mesh at its foot.
constexpr Vec3 kDestinationExtents{4.0f, 8.0f, 4.0f};
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

Vec3 toVec3(const float* v) { return {v[0], v[1], v[2]}; }

// Halting works through a top speed of 0, so a stopped agent keeps its crowd slot and its
// corridor. Both ranges scale with the radius: 0.5 gives a query range of 6 and an optimization
// range of 15.
dtCrowdAgentParams crowdParams(const NavMeshAgent& a, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = a.radius();
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  p.maxSpeed = halted ? 0.0f : a.speed();
  p.collisionQueryRange = a.radius() * 12.0f;
  p.pathOptimizationRange = a.radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = kSteering;
  return p;
}

// Four fields are enough: the ranges follow from the radius and the rest is constant. A new
// tunable in crowdParams has to be compared here too, or changes to it never reach the crowd.
bool sameTuning(const dtCrowdAgentParams& x, const dtCrowdAgentParams& y) {
  return x.radius == y.radius && x.height == y.height && x.maxAcceleration == y.maxAcceleration &&
         x.maxSpeed == y.maxSpeed;
}

// Needs an initialised crowd, since init fills the slots with the defaults copied here. Slot 0 is
// the one agents use, because crowdParams leaves the avoidance type at zero.
void configureAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &p);
}

bool pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Defined here because the header only forward-declares dtCrowd.
void NavigationSystem::CrowdFree::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

// A capacity of at least 1 lets the doubling in place grow it; 0 would stay 0.
NavigationSystem::NavigationSystem(Engine& engine, NavBakeSettings settings, int crowdCapacity)
    : engine_(engine), settings_(settings), crowdCapacity_(std::max(1, crowdCapacity)) {}

// Members die in reverse order of declaration, so the crowd goes before the mesh it points to.
NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::rebake() { return bake(staticColliderTriangles(engine_)); }

// The mark serves one activation: it is cleared here, so activating the same scene again bakes
// anew. The test against 0 keeps "no mark" from matching a handle.
void NavigationSystem::sceneActivated() {
  const bool bakedWhileLoading = bakedForScene_ != 0 && bakedForScene_ == engine_.scenes().active().handle;
  bakedForScene_ = 0;
  if (!bakedWhileLoading) rebake();
}

bool NavigationSystem::bake(const std::vector<Vec3>& triangles) {
  dropCrowd();
  // Has to follow dropCrowd, which clears the mark. It is set before the outcome is known, so even
  // a failed bake in a load step keeps the activation from baking the colliders; load sets it only
  // on success.
  bakedForScene_ = loadingScene();
  if (!mesh_.bake(triangles, settings_)) return false;
  logDebug("NAV: baked {} polygons in {} tiles from {} triangles", mesh_.polygonCount(), mesh_.tileCount(),
           triangles.size() / 3);
  rebuildCrowd(crowdCapacity_);
  return true;
}

NavLoadStatus NavigationSystem::load(const std::string& path, uint64_t sourceHash) {
  dropCrowd();
  const NavLoadStatus status = mesh_.load(path, sourceHash, settings_);
  if (status != NavLoadStatus::Loaded) return status;
  bakedForScene_ = loadingScene();
  logDebug("NAV: loaded {} polygons in {} tiles from {}", mesh_.polygonCount(), mesh_.tileCount(), path);
  rebuildCrowd(crowdCapacity_);
  return status;
}

int NavigationSystem::loadingScene() const {
  const SceneInfo* loading = engine_.scenes().pendingScene();
  return loading ? loading->handle : 0;
}

void NavigationSystem::dropCrowd() {
  bakedForScene_ = 0;
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  crowd_.reset();
}

// Can re-enter itself through place when the crowd fills up. With 200 agents and a capacity of 64,
// the 65th placement rebuilds at 128, the 129th at 256, and that innermost call places the rest.
// The outer loops then resume and skip agents that already have an index.
void NavigationSystem::rebuildCrowd(int capacity) {
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  crowdCapacity_ = capacity;
  crowd_.reset(dtAllocCrowd());
  const float maxRadius = std::max(1.0f, mesh_.settings().agentRadius * 2.0f);
  if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_.detourMesh())) {
    logError("NAV: could not make a crowd of {} agents", capacity);
    crowd_.reset();
    return;
  }
  configureAvoidance(*crowd_);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i]->crowdIndex_ < 0) place(*agents_[i]);
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationSystem::addAgent(NavMeshAgent& a) {
  // Listed before placing: if the crowd is full, rebuildCrowd places only what it finds in
  // agents_.
  agents_.push_back(&a);
  a.system_ = this;
  place(a);
}

void NavigationSystem::removeAgent(NavMeshAgent& a) {
  leaveCrowd(a);
  std::erase(agents_, &a);
  a.system_ = nullptr;
  a.hasDestination_ = false;
}

bool NavigationSystem::place(NavMeshAgent& a) {
  // Recorded even when placing fails, so an agent far from the mesh is not searched for each
  // frame, only after its object moves or a crowd is rebuilt.
  a.placedVersion_ = a.transform().version();
  if (!crowd_) return false;
  const std::optional<Vec3> feet = mesh_.nearestPoint(a.transform().position() - Vec3(0.0f, a.baseOffset(), 0.0f));
  if (!feet) return false;
  const dtCrowdAgentParams params = crowdParams(a, a.stopped_);
  const int index = crowd_->addAgent(&feet->x, &params);
  if (index < 0) {  // the crowd is full: make room for twice as many, which places everyone again
    rebuildCrowd(crowdCapacity_ * 2);
    // The rebuild has already tried this agent, so its index holds the result.
    return a.crowdIndex_ >= 0;
  }
  a.crowdIndex_ = index;
  a.warnedOffMesh_ = false;
  // The destination outlives the crowd slot, so an agent placed again plans a new path from where
  // it now stands.
  if (a.hasDestination_) requestPath(a);
  return true;
}

void NavigationSystem::leaveCrowd(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

bool NavigationSystem::requestPath(NavMeshAgent& a) {
  if (!crowd_ || a.crowdIndex_ < 0) return false;
  dtNavMeshQuery& q = *mesh_.detourQuery();
  const dtQueryFilter& filter = *crowd_->getFilter(0);
  dtPolyRef ref = 0;
  Vec3 target;
  q.findNearestPoly(&a.destination_.x, &kDestinationExtents.x, &filter, &ref, &target.x);
  if (ref == 0) return false;
  ++pathStats_.requests;
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.crowdIndex_);
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetRef == ref && !ag.partial) {
    // Same polygon as the current goal (a chased target that barely moved): slide the path's end.
    ag.corridor.moveTargetPosition(&target.x, &q, &filter);
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    return true;
  }
  return planCorridor(ag, ref, target);
}

// The crowd's own path queue spends 100 search steps a frame on all agents together, which leaves
// agents that re-path often on half-searched paths that stall behind long walls. Searching the
// whole path here, once per request, keeps every agent on a complete path.
bool NavigationSystem::planCorridor(dtCrowdAgent& ag, unsigned targetRef, const Vec3& target) {
  dtNavMeshQuery& q = *mesh_.detourQuery();
  const dtQueryFilter& filter = *crowd_->getFilter(0);
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  ++pathStats_.fullSearches;
  const dtStatus status = q.findPath(ag.corridor.getFirstPoly(), targetRef, ag.npos, &target.x, &filter, path,
                                     &count, kMaxPathPolys);
  // Nothing in the agent has changed yet, so a failed search leaves its former path in force.
  if (dtStatusFailed(status) || count == 0) return false;
  Vec3 end = target;
  // When the search cannot reach the target polygon, the corridor ends at the closest point of the
  // last polygon it did reach, while targetRef and targetPos keep the goal asked for.
  ag.partial = path[count - 1] != targetRef;
  if (ag.partial) q.closestPointOnPoly(path[count - 1], &target.x, &end.x, nullptr);
  ag.corridor.setCorridor(&end.x, path, count);  // a path longer than the corridor is re-planned near its end
  ag.boundary.reset();
  ag.targetRef = targetRef;
  dtVcopy(ag.targetPos, &target.x);
  // These fields describe a finished request, so the crowd's update follows the corridor instead
  // of queueing a search of its own.
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetReplanTime = 0.0f;
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  return true;
}

void NavigationSystem::resetPath(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

// When no mesh is near, the object still stays at the requested position and the agent is left out
// of the crowd.
bool NavigationSystem::warp(NavMeshAgent& a, const Vec3& position) {
  leaveCrowd(a);
  a.transform().setPosition(position);
  if (!place(a)) return false;
  a.transform().setPosition(toVec3(crowdAgent(a)->npos) + Vec3(0.0f, a.baseOffset(), 0.0f));
  // The snap onto the mesh changed the version after place stored it; without this, the next
  // syncAgent would take it for an outside move.
  a.placedVersion_ = a.transform().version();
  return true;
}

const dtCrowdAgent* NavigationSystem::crowdAgent(const NavMeshAgent& a) const {
  return crowd_ && a.crowdIndex_ >= 0 ? crowd_->getAgent(a.crowdIndex_) : nullptr;
}

bool NavigationSystem::pathPending(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(a);
  return ag && pending(*ag);
}

float NavigationSystem::remainingDistance(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(a);
  if (!ag || !a.hasDestination_) return 0.0f;
  // Infinity keeps an unfinished path from passing as an arrival in comparisons with a stopping
  // distance.
  if (pending(*ag)) return std::numeric_limits<float>::infinity();
  const dtPathCorridor& c = ag->corridor;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || c.getPathCount() == 0) return 0.0f;
  float corners[kMaxCorners * 3];
  int count = 0;
  mesh_.detourQuery()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), corners, nullptr,
                                        nullptr, &count, kMaxCorners);
  float sum = 0.0f;
  const float* from = c.getPos();
  // The first corner is the start itself and adds 0. Corners (0,0,0), (3,0,0) and (3,0,4) give 0 +
  // 3 + 4 = 7. On a partial path the sum runs to the corridor's end, not to the destination.
  for (int i = 0; i < count; ++i) {
    sum += dtVdist(from, &corners[3 * i]);
    from = &corners[3 * i];
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------
// The late-frame step

bool NavigationSystem::arrived(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(a);
  if (a.stoppingDistance() <= 0.0f || !ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  // The straight line is never longer than the path: most frames end here without a path walk.
  if (dtVdist(ag->npos, ag->corridor.getTarget()) > a.stoppingDistance()) return false;
  // With a stopping distance of 2, a goal 1.5 away behind a wall but 9 along the path does not
  // count as reached.
  return remainingDistance(a) <= a.stoppingDistance();
}

void NavigationSystem::syncAgent(NavMeshAgent& a) {
  if (a.transform().version() != a.placedVersion_) {
    leaveCrowd(a);
    place(a);
  }
  const dtCrowdAgent* ag = crowdAgent(a);
  if (!ag) return;
  // Arrival is judged afresh each frame, so an agent halted near its goal gets its speed back once
  // the goal moves off.
  const dtCrowdAgentParams params = crowdParams(a, a.stopped_ || arrived(a));
  if (!sameTuning(params, ag->params)) crowd_->updateAgentParameters(a.crowdIndex_, &params);
}

void NavigationSystem::writePose(NavMeshAgent& a, float dt) {
  const dtCrowdAgent* ag = crowdAgent(a);
  if (!ag) return;
  Transform& t = a.transform();
  const Vec3 position = toVec3(ag->npos) + Vec3(0.0f, a.baseOffset(), 0.0f);
  // The vertical part is dropped so that agents stay upright on slopes.
  const Vec3 heading(ag->vel[0], 0.0f, ag->vel[2]);
  const bool turning = glm::length(heading) > kMinTurnSpeed;
  if (!turning && position == t.position()) return;  // a resting agent leaves its object untouched
  const Quat rotation =
      turning ? rotateTowards(t.rotation(), lookRotation(glm::normalize(heading)), a.angularSpeed() * dt) : t.rotation();
  if (auto* body = a.getComponent<CharacterController>(); body && body->isActiveAndEnabled()) {
    t.setRotation(rotation);
    if (body->moveOnMesh(position - t.position()) & kCollisionSides) holdBack(a);
  } else {
    t.setPositionAndRotation(position, rotation);
  }
  // Comes after the last write to the transform, or the next syncAgent would remove and place the
  // agent again.
  a.placedVersion_ = t.version();
}

// Something the mesh does not know stopped the agent's capsule short of where the crowd put it:
// the agent goes back to its object, on its path still.
void NavigationSystem::holdBack(NavMeshAgent& a) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  const Vec3 feet = a.transform().position() - Vec3(0.0f, a.baseOffset(), 0.0f);
  ag->corridor.movePosition(&feet.x, mesh_.detourQuery(), crowd_->getFilter(0));
  // Takes the corridor's position rather than the feet, which keeps the agent on the mesh. The
  // zero velocity below makes it accelerate from rest.
  dtVcopy(ag->npos, ag->corridor.getPos());
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
}

void NavigationSystem::lateFrame(float dt) {
  if (!crowd_ || dt <= 0.0f) return;
  for (size_t i = 0; i < agents_.size(); ++i) syncAgent(*agents_[i]);
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) writePose(*a, dt);
}

// Yields a flat list, three consecutive vertices per triangle, as bake expects; it is empty when
// no collider qualifies.
std::vector<Vec3> staticColliderTriangles(const Engine& engine) {
  std::vector<Vec3> triangles;
  for (GameObject* o : engine.objects())
    for (Collider* c : o->getComponents<Collider>())
      if (c->isActiveAndEnabled() && !c->isTrigger && c->isStatic()) c->appendWorldTriangles(triangles);
  return triangles;
}

}  // namespace engine
