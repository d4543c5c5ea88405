// The navigation service: owns the scene's navigation mesh, bakes it from the static colliders
// whenever a scene is activated (or on request) or loads one stored ahead of time, answers mesh
// queries, and moves every enabled NavMeshAgent through one shared DetourCrowd in the late phase of
// the frame. Add it once:
// engine.addSystem<NavigationSystem>(engine). Depends on engine/core (Engine, EngineSystem),
// engine/physics (Collider, for the bake) and nav_mesh.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

/// How the agents' path requests have been answered since the system was made. A request whose
/// target lands on the polygon the agent is already heading for slides the end of its path; any
/// other runs a full search of the mesh.
struct NavPathStats {
  uint64_t requests = 0;      // requests of placed agents whose target is near the mesh
  uint64_t fullSearches = 0;  // of those, the ones that searched the mesh for a whole path
};

class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine, NavBakeSettings settings = {}, int crowdCapacity = 64);
  ~NavigationSystem() override;

  /// Bakes the new scene's static colliders, unless the scene baked its own mesh while it loaded.
  void sceneActivated() override;
  /// Steps the crowd and writes each agent's pose to its object.
  void lateFrame(float dt) override;

  /// Bakes the mesh from every enabled, solid, static collider of the loaded scenes.
  bool rebake();
  /// Bakes the mesh from explicit world triangles instead of the colliders. Called from a scene's
  /// load step, the mesh serves that scene when it switches in.
  bool bake(const std::vector<Vec3>& triangles);
  /// Replaces the mesh with the one stored in `path` (NavMesh::load, with this system's settings).
  /// Loaded from a scene's load step, it serves that scene as a bake would; any other outcome leaves
  /// the mesh empty and the scene's activation bakes its colliders unless the caller bakes first.
  NavLoadStatus load(const std::string& path, uint64_t sourceHash);
  void setBakeSettings(const NavBakeSettings& s) { settings_ = s; }
  const NavBakeSettings& bakeSettings() const { return settings_; }

  const NavMesh& mesh() const { return mesh_; }
  std::optional<Vec3> nearestPoint(const Vec3& p) const { return mesh_.nearestPoint(p); }
  std::optional<NavHit> samplePosition(const Vec3& p, float maxDistance) const {
    return mesh_.samplePosition(p, maxDistance);
  }
  NavPath findPath(const Vec3& from, const Vec3& to) const { return mesh_.findPath(from, to); }

  /// Enabled agents, on the mesh or waiting for one.
  size_t agentCount() const { return agents_.size(); }
  const NavPathStats& pathStats() const { return pathStats_; }

 private:
  friend class NavMeshAgent;
  struct CrowdFree {
    void operator()(dtCrowd* c) const;
  };

  // ---- agents (called by NavMeshAgent) ---------------------------------------------------------
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);
  bool requestPath(NavMeshAgent& a);
  bool planCorridor(dtCrowdAgent& ag, unsigned targetRef, const Vec3& target);
  void resetPath(NavMeshAgent& a);
  bool warp(NavMeshAgent& a, const Vec3& position);
  const dtCrowdAgent* crowdAgent(const NavMeshAgent& a) const;
  bool pathPending(const NavMeshAgent& a) const;
  float remainingDistance(const NavMeshAgent& a) const;

  /// Handle of the scene being loaded, 0 when none.
  int loadingScene() const;
  /// Takes every agent out of the crowd and drops it, before the mesh under it changes.
  void dropCrowd();

  // ---- crowd upkeep ----------------------------------------------------------------------------
  /// Puts the agent into the crowd at its object's position; false when no mesh is near.
  bool place(NavMeshAgent& a);
  void leaveCrowd(NavMeshAgent& a);
  void rebuildCrowd(int capacity);
  /// Re-places agents moved from outside and hands the crowd their current tuning.
  void syncAgent(NavMeshAgent& a);
  bool arrived(const NavMeshAgent& a) const;
  void writePose(NavMeshAgent& a, float dt);
  void holdBack(NavMeshAgent& a);

  Engine& engine_;
  NavBakeSettings settings_;
  NavMesh mesh_;
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  int crowdCapacity_;
  int bakedForScene_ = 0;  // handle of the loading scene that baked its own mesh, 0 when none
  std::vector<NavMeshAgent*> agents_;  // exact: agents join in onEnable and leave in onDisable
  NavPathStats pathStats_;
};

/// World triangles of every enabled, non-trigger, static collider of the engine's loaded scenes.
std::vector<Vec3> staticColliderTriangles(const Engine& engine);

}  // namespace engine
