// The navigation mesh: world triangles baked by Recast into a tiled Detour mesh, the queries game
// code asks of it (nearest point on the mesh, sampled position, path corners), and a file format to
// bake it ahead of time and load it in a fraction of the bake's time (nav_mesh_file.cpp). Depends on
// engine/core (mathx.h, file reading, log); Recast and Detour stay behind the .cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/mathx.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

namespace detail {
class NavTileData;
}

/// What the bake treats as walkable, in metres and degrees. Zero cell sizes are picked from the
/// agent radius, which suits human-scale levels up to a few hundred metres across.
struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;    // highest step an agent walks up
  float maxSlope = 45.0f;   // steepest walkable ground
  float cellSize = 0.0f;    // voxel width; 0: a third of the agent radius
  float cellHeight = 0.0f;  // voxel height; 0: half the cell size
  int tileCells = 64;       // tile edge, in cells
  int threads = 0;          // tiles baked in parallel; 0: one per hardware thread, at most 8
};

struct NavHit {
  Vec3 position{0.0f};
  float distance = 0.0f;
};

enum class NavPathStatus { Complete, Partial, Invalid };

/// What became of a stored mesh: taken, or why not (each refusal is logged with the file's path).
enum class NavLoadStatus {
  Loaded,
  Missing,        // no such file, or it cannot be read
  Damaged,        // not a mesh file, another format version, truncated, or its contents are inconsistent
  Stale,          // saved for other source data: the level changed since the bake
  OtherSettings,  // baked with other settings than the caller asks for
};
const char* toString(NavLoadStatus s);

/// A path as the corners an agent walks through, start and end included.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;
  float length() const;
};

class NavMesh {
 public:
  /// Half extents of the box searched around a point for the mesh when no distance is given.
  static constexpr Vec3 kSearchExtents{2.0f, 2.0f, 2.0f};

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh with one baked from `triangles` (3 vertices each, cross(b-a, c-a) pointing out
  /// of the solid). Returns false, leaving the mesh empty, when nothing walkable came out.
  bool bake(const std::vector<Vec3>& triangles, const NavBakeSettings& settings = {});
  void clear();
  bool empty() const;
  /// The settings of the last bake with the cell sizes resolved.
  const NavBakeSettings& settings() const { return settings_; }
  int tileCount() const;
  int polygonCount() const;

  /// The point of the mesh nearest to `p` within the box `halfExtents` around it.
  std::optional<Vec3> nearestPoint(const Vec3& p, const Vec3& halfExtents = kSearchExtents) const;
  /// The nearest point of the mesh no farther than `maxDistance` from `p`.
  std::optional<NavHit> samplePosition(const Vec3& p, float maxDistance) const;
  /// The corners from the mesh point nearest `from` toward the one nearest `to`; Partial when `to`
  /// cannot be reached (the path then ends as close as the mesh allows), Invalid when either end is
  /// off the mesh.
  NavPath findPath(const Vec3& from, const Vec3& to) const;

  /// Writes the mesh to `path` (through a temporary file, so a reader never sees half of it) with
  /// `sourceHash`, the navSourceHash of what it was baked from. False, logged, when the mesh is empty
  /// or the file cannot be written.
  bool save(const std::string& path, uint64_t sourceHash) const;
  /// Replaces the mesh with the one save() stored in `path`, when it was stored with `sourceHash` and
  /// baked with `settings` (threads aside). Anything else leaves the mesh empty and logs one line: the
  /// file is read as outside input, every count and size in it is checked before use.
  NavLoadStatus load(const std::string& path, uint64_t sourceHash, const NavBakeSettings& settings = {});
  /// The same from the file's bytes; `name` is what log lines call it.
  NavLoadStatus load(std::span<const uint8_t> bytes, const std::string& name, uint64_t sourceHash,
                     const NavBakeSettings& settings = {});

  /// The Detour mesh and a query object on it, for the crowd; null while empty.
  dtNavMesh* detourMesh() const;
  dtNavMeshQuery* detourQuery() const;

 private:
  struct Detour;
  /// Takes over `tiles` in a grid whose corner is `origin`, with 2^tileBits tile slots (settings_
  /// give the tile size). Returns the tiles taken; none leaves the mesh empty.
  int adopt(const Vec3& origin, int tileBits, std::vector<detail::NavTileData> tiles);
  static int addTiles(Detour& d, std::vector<detail::NavTileData> tiles);
  std::unique_ptr<Detour> detour_;
  NavBakeSettings settings_;
};

/// The bake settings with zero cell sizes replaced by the defaults derived from the agent.
NavBakeSettings resolveBakeSettings(const NavBakeSettings& s);

/// The fingerprint a stored mesh carries of what it was baked from: a 64-bit FNV-1a hash of `source`
/// (the level's file, say), then of the resolved settings that shape the mesh (every field but
/// threads), then of the bake's revision, which changes whenever the bake itself would give another
/// mesh from the same triangles.
uint64_t navSourceHash(std::span<const uint8_t> source, const NavBakeSettings& settings);

}  // namespace engine
