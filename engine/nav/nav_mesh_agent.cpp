/*
 * Keeps the agent's own intent, its destination and whether it has one, and passes placing,
 * pathing and moving on to the navigation system through system_. Without a system the calls fall
 * back to plain results: false, zero or an invalid path. The crowd slot tells whether the agent
 * stands on a mesh, and a target given before it does is stored rather than requested.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"

namespace engine {

void NavMeshAgent::onEnable() {
  if (auto* nav = gameObject().engine().system<NavigationSystem>())
    nav->addAgent(*this);
  else
    logWarning("NAV: agent on \"{}\" finds no navigation system and stays put", name());
}

void NavMeshAgent::onDisable() {
  if (system_) system_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
  if (!system_) return false;
  if (!isOnNavMesh()) {
    // Kept: the agent heads there as soon as it stands on a mesh.
    destination_ = target;
    hasDestination_ = true;
    if (!warnedOffMesh_) logWarning("NAV: agent on \"{}\" is not on the navigation mesh", name());
    warnedOffMesh_ = true;
    return false;
  }
  // requestPath is given only the agent, so the target goes into destination_ before the call. On
  // failure only destination_ needs restoring, as hasDestination_ has not been touched yet.
  const Vec3 previous = destination_;
  destination_ = target;
  if (system_->requestPath(*this)) {
    hasDestination_ = true;
    return true;
  }
  destination_ = previous;  // an unreachable target leaves the current walk alone
  return false;
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  if (system_) system_->resetPath(*this);
}

bool NavMeshAgent::warp(const Vec3& position) {
  hasDestination_ = false;
  if (!system_) {
    transform().setPosition(position);
    return false;
  }
  return system_->warp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0; }

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = system_ ? system_->crowdAgent(*this) : nullptr;
  return ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

bool NavMeshAgent::pathPending() const { return system_ && system_->pathPending(*this); }

NavPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath()) return NavPathStatus::Invalid;
  // hasPath() has just shown system_ and the crowd agent to be non-null, so neither is tested
  // again here.
  return system_->crowdAgent(*this)->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->remainingDistance(*this) : 0.0f; }

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = system_ ? system_->crowdAgent(*this) : nullptr;
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.0f);
}

}  // namespace engine
