/*
 * Bakes loose triangles into a tiled Detour mesh and answers point and path queries on it. bake()
 * marks the walkable triangles, lays a tile grid over the bounds of the input, sorts the triangles
 * into tiles and bakes those on several threads. adopt() then builds a new Detour object from the
 * results and installs it only when at least one tile went in. The queries share that object and
 * return an empty result while there is none.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/nav/nav_tile_bake.h"

namespace engine {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Recast as a float array");

namespace {

constexpr int kMaxPathPolys = 2048;
constexpr int kQueryNodes = 8192;
constexpr int kMaxThreads = 8;

struct DetourFree {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct TileGrid {
  int columns = 0;
  int rows = 0;
  int count() const { return columns * rows; }
};

// The vertices are not shared between triangles, so the index list is just 0, 1, 2 and so on.
// Recast tests the upward part of each normal, so triangles that are too steep or wound to face
// down keep RC_NULL_AREA.
std::vector<unsigned char> walkableAreas(const NavBakeSettings& s, const float* vertices, int triangleCount) {
  std::vector<int> indices(static_cast<size_t>(triangleCount) * 3);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, s.maxSlope, vertices, triangleCount * 3, indices.data(), triangleCount, areas.data());
  return areas;
}

TileGrid tileGridOver(const detail::NavBakeInput& in) {
  const float tile = detail::tileWorldSize(in.settings);
  // Rounds up so the last, partly filled tile is included: an extent of 25 with tiles of 10 gives
  // 3. The minimum of 1 covers input with no width on an axis.
  return {std::max(1, static_cast<int>(std::ceil((in.boundsMax.x - in.boundsMin.x) / tile))),
          std::max(1, static_cast<int>(std::ceil((in.boundsMax.z - in.boundsMin.z) / tile)))};
}

/// For each tile, the triangles whose footprint (grown by the tile border) overlaps it.
std::vector<std::vector<int>> bucketTriangles(const detail::NavBakeInput& in, const TileGrid& grid) {
  const NavBakeSettings& s = in.settings;
  const float tile = detail::tileWorldSize(s);
  const float border = static_cast<float>(detail::tileBorderCells(s)) * s.cellSize;
  auto cell = [&](float v, float origin, int n) {
    // The clamp keeps edges and grown footprints inside the grid: with 3 tiles of 10, an offset of
    // 30 gives index 3 and is moved to 2, and a negative offset goes to 0.
    return std::clamp(static_cast<int>(std::floor((v - origin) / tile)), 0, n - 1);
  };
  std::vector<std::vector<int>> buckets(static_cast<size_t>(grid.count()));
  const int triangleCount = in.vertexCount / 3;
  for (int t = 0; t < triangleCount; ++t) {
    const float* v = in.vertices + 9 * t;
    // The overlap test uses the bounding box in x and z, so a long diagonal triangle is also
    // listed in tiles it does not cross.
    const float x0 = std::min({v[0], v[3], v[6]}) - border, x1 = std::max({v[0], v[3], v[6]}) + border;
    const float z0 = std::min({v[2], v[5], v[8]}) - border, z1 = std::max({v[2], v[5], v[8]}) + border;
    for (int tz = cell(z0, in.boundsMin.z, grid.rows); tz <= cell(z1, in.boundsMin.z, grid.rows); ++tz)
      for (int tx = cell(x0, in.boundsMin.x, grid.columns); tx <= cell(x1, in.boundsMin.x, grid.columns); ++tx)
        buckets[static_cast<size_t>(tz * grid.columns + tx)].push_back(t);
  }
  return buckets;
}

int workerCount(const NavBakeSettings& s, int tiles) {
  int n = s.threads > 0 ? s.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency() may return 0, which the lower bound turns into 1. The grid has at least
  // one tile, so the upper bound is never below the lower.
  return std::clamp(n, 1, std::min(kMaxThreads, tiles));
}

std::vector<detail::NavTileData> bakeTiles(const detail::NavBakeInput& in, const TileGrid& grid) {
  const std::vector<std::vector<int>> buckets = bucketTriangles(in, grid);
  std::vector<detail::NavTileData> tiles(buckets.size());
  std::atomic<int> next{0};
  // Each thread draws the next index from the shared counter, so no two write the same element and
  // a slow tile does not hold up the rest. The lambda refers to locals of this function, so the
  // threads must end before it returns.
  auto work = [&] {
    for (int i = next++; i < grid.count(); i = next++)
      tiles[static_cast<size_t>(i)] = detail::bakeTile(in, buckets[static_cast<size_t>(i)], i % grid.columns, i / grid.columns);
  };
  std::vector<std::jthread> workers;
  // Counting starts at 1 because the calling thread takes a share of the work itself.
  for (int w = 1; w < workerCount(in.settings, grid.count()); ++w) workers.emplace_back(work);
  work();
  workers.clear();  // joins: every tile is written before the vector is handed on
  return tiles;
}

Vec3 toVec3(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavMesh::Detour {
  std::unique_ptr<dtNavMesh, DetourFree> mesh;
  // Declared after the mesh it points to, so it is destroyed first. A path search writes its nodes
  // into this object, so two searches must not run on it at once.
  std::unique_ptr<dtNavMeshQuery, DetourFree> query;
  dtQueryFilter filter;
  int maxPolysPerTile = 0;
};

NavBakeSettings resolveBakeSettings(const NavBakeSettings& s) {
  NavBakeSettings r = s;
  // The default radius of 0.5 gives cells about 0.167 wide and 0.083 high. Only a derived width is
  // clamped; a positive one from the caller is kept as it is.
  if (r.cellSize <= 0.0f) r.cellSize = std::clamp(r.agentRadius / 3.0f, 0.05f, 1.0f);
  if (r.cellHeight <= 0.0f) r.cellHeight = r.cellSize * 0.5f;
  r.tileCells = std::max(r.tileCells, 16);
  return r;
}

float NavPath::length() const {
  float sum = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::clear() { detour_.reset(); }
bool NavMesh::empty() const { return !detour_; }
dtNavMesh* NavMesh::detourMesh() const { return detour_ ? detour_->mesh.get() : nullptr; }
dtNavMeshQuery* NavMesh::detourQuery() const { return detour_ ? detour_->query.get() : nullptr; }

bool NavMesh::bake(const std::vector<Vec3>& triangles, const NavBakeSettings& settings) {
  // Cleared first, so every early return below leaves the mesh empty.
  clear();
  settings_ = resolveBakeSettings(settings);
  // The integer division ignores one or two leftover vertices at the end.
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  if (triangleCount == 0) return false;

  detail::NavBakeInput in;
  in.vertices = &triangles[0].x;
  in.vertexCount = triangleCount * 3;
  in.settings = settings_;
  const std::vector<unsigned char> areas = walkableAreas(settings_, in.vertices, triangleCount);
  in.areas = areas.data();
  rcCalcBounds(in.vertices, in.vertexCount, &in.boundsMin.x, &in.boundsMax.x);
  const TileGrid grid = tileGridOver(in);

  // Tile slots are rounded up to a power of two because a polygon reference stores the tile index
  // in whole bits: 100 tiles take 128 slots, so 7 bits.
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(grid.count()))));
  if (tileBits > detail::kMaxTileBits) {
    logWarning("NAV: level of {:.0f} x {:.0f} m needs {} tiles, too many to bake; use larger cells",
               in.boundsMax.x - in.boundsMin.x, in.boundsMax.z - in.boundsMin.z, grid.count());
    return false;
  }
  return adopt(in.boundsMin, tileBits, bakeTiles(in, grid)) > 0;
}

int NavMesh::adopt(const Vec3& origin, int tileBits, std::vector<detail::NavTileData> tiles) {
  auto d = std::make_unique<Detour>();
  // The reference bits not spent on tiles number the polygons, so each extra tile bit halves what
  // one tile may hold.
  d->maxPolysPerTile = 1 << (detail::kRefBits - tileBits);
  dtNavMeshParams params{};
  dtVcopy(params.orig, &origin.x);
  params.tileWidth = params.tileHeight = detail::tileWorldSize(settings_);
  params.maxTiles = 1 << tileBits;
  params.maxPolys = d->maxPolysPerTile;
  d->mesh.reset(dtAllocNavMesh());
  d->query.reset(dtAllocNavMeshQuery());
  if (!d->mesh || !d->query || dtStatusFailed(d->mesh->init(&params))) return 0;
  const int added = addTiles(*d, std::move(tiles));
  // On failure the local object goes out of scope and frees the mesh along with the tiles it had
  // already taken.
  if (added == 0 || dtStatusFailed(d->query->init(d->mesh.get(), kQueryNodes))) return 0;
  detour_ = std::move(d);
  return added;
}

int NavMesh::addTiles(Detour& d, std::vector<detail::NavTileData> tiles) {
  int added = 0;
  for (detail::NavTileData& tile : tiles) {
    if (tile.empty()) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
    // Polygon numbers past this limit would not fit in the bits left for them, so the tile is
    // skipped and the others still load.
    if (header->polyCount > d.maxPolysPerTile) {
      logWarning("NAV: tile ({}, {}) has {} polygons, more than the {} a tile can hold; left out", header->x,
                 header->y, header->polyCount, d.maxPolysPerTile);
      continue;
    }
    // With DT_TILE_FREE_DATA Detour owns the buffer only once addTile succeeds. After a failure
    // the tile object must still free it, so release() comes after this check.
    if (dtStatusFailed(d.mesh->addTile(tile.data(), tile.size(), DT_TILE_FREE_DATA, 0, nullptr))) continue;
    tile.release();  // the mesh owns it now
    ++added;
  }
  return added;
}

int NavMesh::tileCount() const {
  if (!detour_) return 0;
  const dtNavMesh& m = *detour_->mesh;
  int n = 0;
  // getMaxTiles() counts slots, not tiles; a slot without a header is unused.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) ++n;
  return n;
}

int NavMesh::polygonCount() const {
  if (!detour_) return 0;
  const dtNavMesh& m = *detour_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, const Vec3& halfExtents) const {
  dtPolyRef ref = 0;
  Vec3 nearest;
  // Detour reports success with a zero reference when no polygon lies in the box, so the status
  // alone is not enough.
  if (!detour_ || dtStatusFailed(detour_->query->findNearestPoly(&p.x, &halfExtents.x, &detour_->filter, &ref,
                                                                  &nearest.x)) || ref == 0)
    return std::nullopt;
  return nearest;
}

std::optional<NavHit> NavMesh::samplePosition(const Vec3& p, float maxDistance) const {
  const std::optional<Vec3> nearest = nearestPoint(p, Vec3(maxDistance));
  if (!nearest) return std::nullopt;
  const float distance = glm::distance(p, *nearest);
  // The box searched reaches past the sphere at its corners: with maxDistance 1, a point offset by
  // (0.9, 0.9, 0) is inside the box but about 1.27 away.
  if (distance > maxDistance) return std::nullopt;
  return NavHit{*nearest, distance};
}

NavPath NavMesh::findPath(const Vec3& from, const Vec3& to) const {
  NavPath path;
  if (!detour_) return path;
  dtNavMeshQuery& q = *detour_->query;
  const dtQueryFilter& filter = detour_->filter;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  // The statuses can be ignored here, since a search that fails or finds nothing leaves the
  // reference at 0.
  q.findNearestPoly(&from.x, &kSearchExtents.x, &filter, &startRef, &start.x);
  q.findNearestPoly(&to.x, &kSearchExtents.x, &filter, &endRef, &end.x);
  if (startRef == 0 || endRef == 0) return path;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus status = q.findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return path;
  // Comparing the last polygon with the target also catches a route cut short by the size of the
  // buffer.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  // The end moves to the closest point on the last polygon reached, so the corners finish there.
  if (partial) q.closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

  std::vector<float> corners(kMaxPathPolys * 3);
  int cornerCount = 0;
  // Pulls the run of polygons tight into corner points; the null arguments decline the flags and
  // polygon references of each corner.
  q.findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount,
                     kMaxPathPolys);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(toVec3(&corners[static_cast<size_t>(3 * i)]));
  return path;
}

}  // namespace engine
