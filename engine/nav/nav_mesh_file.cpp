// Stored navigation meshes: save() writes each baked tile as Detour packed it, behind a header with
// the format's magic and version, the hash of what the mesh was baked from, the settings, the tile
// grid and a checksum of the tiles. load() treats the file as outside input: Detour trusts tile data
// blindly (its counts size every array and its indices are followed unchecked), so every count,
// size, index and float of a tile is checked here before Detour sees it. Native byte order: on the
// other order the magic reads backwards and the file is refused. Depends on nav_mesh.h,
// nav_tile_bake.h (tile data, grid limits), engine/core (file reading, log) and Detour.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/nav_tile_bake.h"

namespace engine {
namespace {

constexpr uint32_t kFileMagic = 'B' << 24 | 'L' << 16 | 'N' << 8 | 'M';
constexpr uint32_t kFileVersion = 1;
// Bump when the bake would give another mesh from the same triangles and settings (Recast's
// parameters in nav_tile_bake.cpp, the tile grid, the walkable test), so stored meshes read stale.
constexpr uint32_t kBakeRevision = 1;
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// Far above any count a baked tile holds, low enough that no size computed from counts overflows.
constexpr int kMaxCount = 1 << 20;
// The bake puts tiles at non-negative grid coordinates, never more of them than the grid's slots.
constexpr int kMaxTileCoordinate = 1 << detail::kMaxTileBits;

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv1a(std::span<const uint8_t> bytes, uint64_t h = kFnvOffset) {
  for (uint8_t b : bytes) h = (h ^ b) * kFnvPrime;
  return h;
}

uint64_t fnv1aWord(uint32_t word, uint64_t h) {
  for (int i = 0; i < 4; ++i) h = (h ^ ((word >> (8 * i)) & 0xffu)) * kFnvPrime;
  return h;
}

/// The file's fixed header, written and read whole; every field is 4 or 8 bytes, so no padding.
struct FileHeader {
  uint32_t magic = kFileMagic;
  uint32_t version = kFileVersion;
  uint64_t sourceHash = 0;
  uint64_t checksum = 0;  // FNV-1a of this header (with 0 here) and then of every byte after it
  float agentRadius = 0, agentHeight = 0, maxClimb = 0, maxSlope = 0, cellSize = 0, cellHeight = 0;
  int32_t tileCells = 0;
  float origin[3] = {0, 0, 0};
  int32_t tileBits = 0;
  int32_t tileCount = 0;
};
static_assert(sizeof(FileHeader) == 72 && std::is_trivially_copyable_v<FileHeader>);

uint64_t fileChecksum(FileHeader h, std::span<const uint8_t> tiles) {
  h.checksum = 0;
  return fnv1a(tiles, fnv1a({reinterpret_cast<const uint8_t*>(&h), sizeof h}));
}

void writeSettings(FileHeader& h, const NavBakeSettings& s) {
  h.agentRadius = s.agentRadius;
  h.agentHeight = s.agentHeight;
  h.maxClimb = s.maxClimb;
  h.maxSlope = s.maxSlope;
  h.cellSize = s.cellSize;
  h.cellHeight = s.cellHeight;
  h.tileCells = s.tileCells;
}

bool sameSettings(const FileHeader& h, const NavBakeSettings& s) {
  return h.agentRadius == s.agentRadius && h.agentHeight == s.agentHeight && h.maxClimb == s.maxClimb &&
         h.maxSlope == s.maxSlope && h.cellSize == s.cellSize && h.cellHeight == s.cellHeight &&
         h.tileCells == s.tileCells;
}

/// Where each part of a tile's data starts, laid out as dtCreateNavMeshData packs it and
/// dtNavMesh::addTile reads it back.
struct TileLayout {
  size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvTree = 0,
         offMesh = 0, end = 0;
};

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

TileLayout tileLayout(const dtMeshHeader& h) {
  auto n = [](int count) { return static_cast<size_t>(count); };
  TileLayout l;
  l.verts = align4(sizeof(dtMeshHeader));
  l.polys = l.verts + align4(sizeof(float) * 3 * n(h.vertCount));
  l.links = l.polys + align4(sizeof(dtPoly) * n(h.polyCount));
  l.detailMeshes = l.links + align4(sizeof(dtLink) * n(h.maxLinkCount));
  l.detailVerts = l.detailMeshes + align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
  l.detailTris = l.detailVerts + align4(sizeof(float) * 3 * n(h.detailVertCount));
  l.bvTree = l.detailTris + align4(4 * n(h.detailTriCount));
  l.offMesh = l.bvTree + align4(sizeof(dtBVNode) * n(h.bvNodeCount));
  l.end = l.offMesh + align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
  return l;
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

/// Coordinates no level comes near, small enough that squared distances between them stay finite:
/// Detour's nearest-point search keeps no edge at all when every distance is NaN.
bool allInWorld(const float* v, size_t count) {
  constexpr float kWorldLimit = 1.0e6f;
  for (size_t i = 0; i < count; ++i)
    if (!(std::abs(v[i]) <= kWorldLimit)) return false;
  return true;
}

/// Why a tile's header cannot be used, or null. Only ground polygons: the bake makes no off-mesh links.
const char* headerProblem(const dtMeshHeader& h, size_t size) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile is not Detour data of this version";
  if (!inRange(h.polyCount, 1, kMaxCount) || !inRange(h.vertCount, 3, 0xfffe) ||
      !inRange(h.maxLinkCount, 1, kMaxCount) || h.detailMeshCount != h.polyCount ||
      !inRange(h.detailVertCount, 0, kMaxCount) || !inRange(h.detailTriCount, 0, kMaxCount) ||
      !inRange(h.bvNodeCount, 0, 2 * h.polyCount) || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
    return "a tile's counts are out of range";
  if (tileLayout(h).end != size) return "a tile's size does not match its counts";
  if (!inRange(h.x, 0, kMaxTileCoordinate) || !inRange(h.y, 0, kMaxTileCoordinate) || h.layer != 0)
    return "a tile lies outside the grid";
  if (!allInWorld(h.bmin, 3) || !allInWorld(h.bmax, 3) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return "a tile's bounds are out of the world";
  // Queries quantise points into the tile's bounds with this factor as 16-bit cells.
  for (int i = 0; i < 3; ++i)
    if (!(h.bmin[i] <= h.bmax[i]) || !(h.bvQuantFactor > 0.0f) ||
        !(h.bvQuantFactor * (h.bmax[i] - h.bmin[i]) <= 65535.0f))
      return "a tile's bounds do not fit its search tree";
  return nullptr;
}

bool polygonValid(const dtPoly& p, const dtMeshHeader& h) {
  if (p.getType() != DT_POLYTYPE_GROUND || !inRange(p.vertCount, 3, DT_VERTS_PER_POLYGON)) return false;
  for (int j = 0; j < p.vertCount; ++j) {
    if (p.verts[j] >= h.vertCount) return false;
    const unsigned short nei = p.neis[j];
    if ((nei & DT_EXT_LINK) == 0 && nei > h.polyCount) return false;  // 1-based inside the tile, 0: none
  }
  return true;
}

bool detailValid(const dtPolyDetail& d, const dtPoly& p, const unsigned char* tris, const dtMeshHeader& h) {
  // Detour's nearest-point search takes the closest detail edge as found: a polygon needs triangles.
  if (d.triCount == 0 || d.vertBase + size_t{d.vertCount} > static_cast<size_t>(h.detailVertCount) ||
      d.triBase + size_t{d.triCount} > static_cast<size_t>(h.detailTriCount))
    return false;
  // A detail triangle's corner is a polygon vertex below p.vertCount, else one of its own vertices.
  // Some edge must be on the polygon's boundary: the search for the nearest edge keeps to those.
  constexpr unsigned char kAnyBoundaryEdge = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 |
                                             DT_DETAIL_EDGE_BOUNDARY << 4;
  bool boundary = false;
  for (size_t t = 0; t < d.triCount; ++t) {
    const unsigned char* tri = tris + 4 * (d.triBase + t);
    for (int k = 0; k < 3; ++k)
      if (tri[k] >= p.vertCount + d.vertCount) return false;
    boundary = boundary || (tri[3] & kAnyBoundaryEdge) != 0;
  }
  return boundary;
}

}  // namespace

const char* detail::navTileProblem(const unsigned char* data, size_t size) {
  if (size < sizeof(dtMeshHeader)) return "a tile is shorter than its header";
  const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
  if (const char* why = headerProblem(h, size)) return why;
  const TileLayout l = tileLayout(h);
  const auto* polys = reinterpret_cast<const dtPoly*>(data + l.polys);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(data + l.detailMeshes);
  const unsigned char* tris = data + l.detailTris;
  for (int i = 0; i < h.polyCount; ++i)
    if (!polygonValid(polys[i], h) || !detailValid(details[i], polys[i], tris, h))
      return "a polygon's corners, neighbours or detail triangles are out of range";
  const auto* nodes = reinterpret_cast<const dtBVNode*>(data + l.bvTree);
  for (int i = 0; i < h.bvNodeCount; ++i)
    if (nodes[i].i >= h.polyCount || nodes[i].i < -h.bvNodeCount) return "a tile's search tree refers past it";
  if (!allInWorld(reinterpret_cast<const float*>(data + l.verts), 3 * size_t(h.vertCount)) ||
      !allInWorld(reinterpret_cast<const float*>(data + l.detailVerts), 3 * size_t(h.detailVertCount)))
    return "a tile's vertices are out of the world";
  return nullptr;
}

void detail::resealNavFile(std::span<uint8_t> bytes) {
  if (bytes.size() < sizeof(FileHeader)) return;
  FileHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  h.checksum = fileChecksum(h, bytes.subspan(sizeof h));
  std::memcpy(bytes.data(), &h, sizeof h);
}

namespace {

/// A copy of a tile's data with what Detour writes at run time (links) cleared, so that the same
/// bake always stores the same bytes.
std::vector<uint8_t> storedTile(const dtMeshTile& tile) {
  std::vector<uint8_t> out(tile.data, tile.data + tile.dataSize);
  const TileLayout l = tileLayout(*tile.header);
  auto* polys = reinterpret_cast<dtPoly*>(out.data() + l.polys);
  for (int i = 0; i < tile.header->polyCount; ++i) polys[i].firstLink = DT_NULL_LINK;
  std::memset(out.data() + l.links, 0, l.detailMeshes - l.links);
  return out;
}

template <class T>
void append(std::vector<uint8_t>& out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

/// Reads values off the front of the file's bytes; every read checks what is left.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  bool read(T& v) {
    if (bytes_.size() < sizeof(T)) return false;
    std::memcpy(&v, bytes_.data(), sizeof(T));
    bytes_ = bytes_.subspan(sizeof(T));
    return true;
  }
  bool take(size_t n, std::span<const uint8_t>& out) {
    if (bytes_.size() < n) return false;
    out = bytes_.first(n);
    bytes_ = bytes_.subspan(n);
    return true;
  }
  size_t left() const { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
};

struct Refusal {
  NavLoadStatus status;
  std::string why;
};

/// The file's tiles as Detour data, each checked; empty with `refusal` set when one is unusable.
std::vector<detail::NavTileData> readTiles(ByteReader& r, int count, Refusal& refusal) {
  std::vector<detail::NavTileData> tiles;
  for (int i = 0; i < count; ++i) {
    int32_t size = 0;
    std::span<const uint8_t> bytes;
    if (!r.read(size) || size <= 0 || !r.take(static_cast<size_t>(size), bytes)) {
      refusal = {NavLoadStatus::Damaged, "it ends inside its tiles"};
      return {};
    }
    // Detour casts the buffer to its structures: copy into an allocation aligned for them.
    detail::NavTileData tile(static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM)), size);
    if (tile.empty()) {
      refusal = {NavLoadStatus::Damaged, "out of memory"};
      return {};
    }
    std::memcpy(tile.data(), bytes.data(), bytes.size());
    if (const char* why = detail::navTileProblem(tile.data(), bytes.size())) {
      refusal = {NavLoadStatus::Damaged, why};
      return {};
    }
    tiles.push_back(std::move(tile));
  }
  if (r.left() != 0) refusal = {NavLoadStatus::Damaged, "it runs on past its last tile"};
  return tiles;
}

/// Why the header rules the file out for this caller, or nothing.
std::optional<Refusal> headerRefusal(const FileHeader& h, std::span<const uint8_t> rest, uint64_t sourceHash,
                                     const NavBakeSettings& settings) {
  if (h.magic != kFileMagic) return Refusal{NavLoadStatus::Damaged, "not a navigation mesh file"};
  if (h.version != kFileVersion)
    return Refusal{NavLoadStatus::Damaged, fmt::format("format version {}, this build reads {}", h.version, kFileVersion)};
  if (fileChecksum(h, rest) != h.checksum) return Refusal{NavLoadStatus::Damaged, "it fails its checksum"};
  if (!sameSettings(h, settings)) return Refusal{NavLoadStatus::OtherSettings, "baked with other settings"};
  if (h.sourceHash != sourceHash)
    return Refusal{NavLoadStatus::Stale, fmt::format("baked from other source data (hash {:016x}, expected {:016x})",
                                                     h.sourceHash, sourceHash)};
  if (!inRange(h.tileBits, 0, detail::kMaxTileBits) || !inRange(h.tileCount, 1, 1 << h.tileBits) ||
      !allInWorld(h.origin, 3))
    return Refusal{NavLoadStatus::Damaged, "its tile grid is out of range"};
  return std::nullopt;
}

}  // namespace

const char* toString(NavLoadStatus s) {
  switch (s) {
    case NavLoadStatus::Loaded: return "loaded";
    case NavLoadStatus::Missing: return "missing";
    case NavLoadStatus::Damaged: return "damaged";
    case NavLoadStatus::Stale: return "stale";
    case NavLoadStatus::OtherSettings: return "other settings";
  }
  return "?";
}

uint64_t navSourceHash(std::span<const uint8_t> source, const NavBakeSettings& settings) {
  const NavBakeSettings s = resolveBakeSettings(settings);
  uint64_t h = fnv1a(source);
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
    h = fnv1aWord(std::bit_cast<uint32_t>(f), h);
  h = fnv1aWord(static_cast<uint32_t>(s.tileCells), h);
  return fnv1aWord(kBakeRevision, h);
}

bool NavMesh::save(const std::string& path, uint64_t sourceHash) const {
  const dtNavMesh* m = detourMesh();
  if (!m) {
    logWarning("NAV: {}: nothing to save, the mesh is empty", path);
    return false;
  }
  FileHeader h;
  h.sourceHash = sourceHash;
  writeSettings(h, settings_);
  dtVcopy(h.origin, m->getParams()->orig);
  h.tileBits = static_cast<int32_t>(dtIlog2(static_cast<unsigned>(m->getParams()->maxTiles)));
  std::vector<uint8_t> tiles;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header) continue;
    const std::vector<uint8_t> stored = storedTile(*t);
    append(tiles, static_cast<int32_t>(stored.size()));
    tiles.insert(tiles.end(), stored.begin(), stored.end());
    ++h.tileCount;
  }
  h.checksum = fileChecksum(h, tiles);

  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(tiles.data()), static_cast<std::streamsize>(tiles.size()));
    if (!out.flush()) {
      logWarning("NAV: {}: cannot be written", temporary);
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    logWarning("NAV: {}: cannot replace it with {}", path, temporary);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

NavLoadStatus NavMesh::load(const std::string& path, uint64_t sourceHash, const NavBakeSettings& settings) {
  const FileRead<std::vector<uint8_t>> file = readBinaryFile(path, kMaxFileBytes);
  if (!file.ok()) {
    clear();
    logWarning("NAV: {} {}; no stored mesh", path, file.reason);
    return file.status == FileReadStatus::TooLarge ? NavLoadStatus::Damaged : NavLoadStatus::Missing;
  }
  return load(file.bytes, path, sourceHash, settings);
}

NavLoadStatus NavMesh::load(std::span<const uint8_t> bytes, const std::string& name, uint64_t sourceHash,
                            const NavBakeSettings& settings) {
  clear();
  settings_ = resolveBakeSettings(settings);
  ByteReader r(bytes);
  FileHeader h;
  std::optional<Refusal> refusal;
  if (!r.read(h)) refusal = Refusal{NavLoadStatus::Damaged, "shorter than its header"};
  if (!refusal) refusal = headerRefusal(h, bytes.subspan(sizeof h), sourceHash, settings_);
  std::vector<detail::NavTileData> tiles;
  if (!refusal) {
    Refusal tileRefusal{NavLoadStatus::Loaded, ""};
    tiles = readTiles(r, h.tileCount, tileRefusal);
    if (tileRefusal.status != NavLoadStatus::Loaded) refusal = tileRefusal;
  }
  if (!refusal && adopt(Vec3(h.origin[0], h.origin[1], h.origin[2]), h.tileBits, std::move(tiles)) != h.tileCount)
    refusal = Refusal{NavLoadStatus::Damaged, "Detour refused some of its tiles"};
  if (refusal) {
    clear();
    logWarning("NAV: {}: {} ({}); not used", name, refusal->why, toString(refusal->status));
    return refusal->status;
  }
  return NavLoadStatus::Loaded;
}

}  // namespace engine
