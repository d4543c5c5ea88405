// One tile of the navigation mesh baked with Recast: rasterise the triangles that touch the tile,
// drop what an agent cannot stand on, partition, trace polygons and pack them as Detour tile data.
// Tiles bake independently, so nav_mesh.cpp runs them on several threads. Depends on nav_mesh.h.
#pragma once

#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine::detail {

/// Tile + polygon bits of a 32-bit polygon ref; the rest is the salt, which needs at least 10.
inline constexpr int kRefBits = 22;
/// The most tile bits a mesh may use: at least 256 polygons a tile stay addressable.
inline constexpr int kMaxTileBits = kRefBits - 8;

/// The whole level's geometry, shared read-only by every tile.
struct NavBakeInput {
  const float* vertices = nullptr;  // x, y, z; three vertices per triangle
  int vertexCount = 0;
  const unsigned char* areas = nullptr;  // per triangle: walkable or not, from its slope
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
  NavBakeSettings settings;  // resolved
};

/// Detour tile data allocated with dtAlloc; the mesh takes it over in addTile, otherwise it is freed.
class NavTileData {
 public:
  NavTileData() = default;
  NavTileData(unsigned char* data, int size) : data_(data), size_(size) {}
  ~NavTileData();
  NavTileData(NavTileData&& o) noexcept : data_(o.data_), size_(o.size_) { o.data_ = nullptr; }
  NavTileData& operator=(NavTileData&& o) noexcept;
  NavTileData(const NavTileData&) = delete;
  NavTileData& operator=(const NavTileData&) = delete;

  bool empty() const { return data_ == nullptr; }
  unsigned char* data() const { return data_; }
  int size() const { return size_; }
  /// Hands the buffer over (to dtNavMesh::addTile).
  unsigned char* release();

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

/// World width of one tile.
float tileWorldSize(const NavBakeSettings& s);
/// Cells of neighbouring geometry each tile rasterises round its edge, so that its border matches
/// the next tile's.
int tileBorderCells(const NavBakeSettings& s);

/// Bakes tile (tx, tz) from the triangles listed in `triangles` (indices into the input's triangles);
/// empty when nothing walkable lies in it.
NavTileData bakeTile(const NavBakeInput& in, const std::vector<int>& triangles, int tx, int tz);

}  // namespace engine::detail
