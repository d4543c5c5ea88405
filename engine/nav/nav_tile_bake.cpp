/*
 * Turns the triangles that touch one grid tile into a block of Detour tile data. bakeTile runs the
 * stages in a fixed order: settings become voxel units, triangles become a heightfield, the
 * walkable part is eroded and split into regions, regions are traced into polygons, and the result
 * is packed. Each stage consumes the one before, and a failure or an empty result at any of them
 * ends the bake with empty tile data. The Recast buffers are owned by smart pointers and the
 * packed block by NavTileData, so early returns free them.
 */
#include "engine/nav/nav_tile_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine::detail {
namespace {

template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr unsigned short kWalkableFlag = 1;  // the crowd's default filter needs a non-zero flag
constexpr float kMaxEdgeLength = 12.0f;      // metres; long edges are split so paths hug walls less
constexpr float kMaxSimplificationError = 1.3f;
// Counted in cells, so the real area follows the cell size: at 0.25 m, 64 cells are 4 square
// metres and the 400 below are 25.
constexpr int kMinRegionCells = 8 * 8;       // smaller islands (box tops, ledges) are dropped
constexpr int kMergeRegionCells = 20 * 20;

rcConfig tileConfig(const NavBakeInput& in, int tx, int tz) {
  const NavBakeSettings& s = in.settings;
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
  // better at climbing than the settings ask. A radius of 0.5 with 0.2 cells gives 3 cells; a
  // climb of 0.5 with 0.2 cell height gives 2.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / c.cs);
  c.maxSimplificationError = kMaxSimplificationError;
  c.minRegionArea = kMinRegionCells;
  c.mergeRegionArea = kMergeRegionCells;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.tileSize = s.tileCells;
  c.borderSize = tileBorderCells(s);
  c.width = c.height = c.tileSize + 2 * c.borderSize;
  c.detailSampleDist = c.cs * 6.0f;
  c.detailSampleMaxError = c.ch;

  const float tile = tileWorldSize(s);
  const float border = static_cast<float>(c.borderSize) * c.cs;
  // The box is widened by the border on x and z to match the width and height in cells above.
  // Geometry just outside the tile then takes part in erosion and regions, which keeps
  // neighbouring tiles consistent at their seam.
  c.bmin[0] = in.boundsMin.x + static_cast<float>(tx) * tile - border;
  c.bmin[1] = in.boundsMin.y;
  c.bmin[2] = in.boundsMin.z + static_cast<float>(tz) * tile - border;
  c.bmax[0] = in.boundsMin.x + static_cast<float>(tx + 1) * tile + border;
  c.bmax[1] = in.boundsMax.y;
  c.bmax[2] = in.boundsMin.z + static_cast<float>(tz + 1) * tile + border;
  return c;
}

Heightfield rasterise(rcContext& ctx, const rcConfig& c, const NavBakeInput& in, const std::vector<int>& triangles) {
  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
  std::vector<int> indices;
  std::vector<unsigned char> areas;
  indices.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  for (int t : triangles) {
    // Vertices are not shared between triangles: triangle t owns vertices 3t to 3t + 2, so
    // triangle 5 uses 15, 16 and 17.
    for (int k = 0; k < 3; ++k) indices.push_back(3 * t + k);
    areas.push_back(in.areas[t]);
  }
  if (!rcRasterizeTriangles(&ctx, in.vertices, in.vertexCount, indices.data(), areas.data(),
                            static_cast<int>(triangles.size()), *hf, c.walkableClimb))
    return nullptr;
  // This filter can make spans walkable again, while the next two only clear them. Run after them,
  // it could bring back spans they had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
  return hf;
}

CompactHeightfield partition(rcContext& ctx, const rcConfig& c, rcHeightfield& hf) {
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, hf, *chf)) return nullptr;
  // Erosion pulls the walkable area back by the agent's radius, so paths can treat the agent as a
  // point. It comes before the distance field, which is measured from the area's edges and which
  // the regions are grown from.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return nullptr;
  return chf;
}

struct TilePolygons {
  PolyMesh mesh;
  PolyMeshDetail detail;
};

// Returns both pointers null on failure and also when no contour or polygon is left, which is
// normal for a tile with nothing walkable. Callers need to test only the mesh.
TilePolygons tracePolygons(rcContext& ctx, const rcConfig& c, rcCompactHeightfield& chf) {
  ContourSet contours(rcAllocContourSet());
  TilePolygons out{PolyMesh(rcAllocPolyMesh()), PolyMeshDetail(rcAllocPolyMeshDetail())};
  if (!contours || !out.mesh || !out.detail ||
      !rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
      contours->nconts == 0 || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *out.mesh) ||
      out.mesh->npolys == 0 ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, c.detailSampleDist, c.detailSampleMaxError, *out.detail))
    return {};
  for (int i = 0; i < out.mesh->npolys; ++i)
    out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  return out;
}

NavTileData pack(const rcConfig& c, const NavBakeSettings& s, const TilePolygons& polys, int tx, int tz) {
  const rcPolyMesh& pm = *polys.mesh;
  const rcPolyMeshDetail& dm = *polys.detail;
  if (pm.nverts >= 0xffff) return {};  // Detour indexes tile vertices with 16 bits
  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = dm.meshes;
  p.detailVerts = dm.verts;
  p.detailVertsCount = dm.nverts;
  p.detailTris = dm.tris;
  p.detailTriCount = dm.ntris;
  // These three are in world units, unlike the voxel counts of the same names in rcConfig.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  p.tileX = tx;
  p.tileY = tz;
  // Taken from the mesh, not from c: Recast has already removed the border from these bounds, and
  // the packed vertices are cell offsets from this corner.
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  return NavTileData(data, size);
}

}  // namespace

// dtCreateNavMeshData allocates with Detour's allocator, so the block must go back through dtFree,
// which ignores null.
NavTileData::~NavTileData() { dtFree(data_); }

NavTileData& NavTileData::operator=(NavTileData&& o) noexcept {
  // Without this test, self-assignment would free the block and then keep pointing at it.
  if (this != &o) {
    dtFree(data_);
    data_ = o.data_;
    size_ = o.size_;
    o.data_ = nullptr;
  }
  return *this;
}

// Ownership passes to the caller; the destructor then finds null and frees nothing.
unsigned char* NavTileData::release() {
  unsigned char* d = data_;
  data_ = nullptr;
  return d;
}

float tileWorldSize(const NavBakeSettings& s) { return static_cast<float>(s.tileCells) * s.cellSize; }

int tileBorderCells(const NavBakeSettings& s) {
  // The radius in whole cells plus 3 spare: radius 0.5 with 0.25 cells gives 2 + 3 = 5, so a
  // 64-cell tile is voxelised 74 cells wide.
  return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

NavTileData bakeTile(const NavBakeInput& in, const std::vector<int>& triangles, int tx, int tz) {
  if (triangles.empty()) return {};
  // False turns off Recast's logging and timers, so a failed stage shows only as empty tile data.
  rcContext ctx(false);
  const rcConfig c = tileConfig(in, tx, tz);
  Heightfield hf = rasterise(ctx, c, in, triangles);
  if (!hf) return {};
  CompactHeightfield chf = partition(ctx, c, *hf);
  hf.reset();  // the solid voxels are the largest buffer; free them before tracing
  if (!chf) return {};
  TilePolygons polys = tracePolygons(ctx, c, *chf);
  if (!polys.mesh) return {};
  return pack(c, in.settings, polys, tx, tz);
}

}  // namespace engine::detail
