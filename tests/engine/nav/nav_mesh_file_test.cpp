// Stored navigation meshes: a saved mesh loads back to the same mesh and paths; a file that is
// missing, damaged, truncated, for other source data or other settings is refused with a log line
// and leaves the mesh empty; and no edit of a file's bytes gets unchecked data into Detour.
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_file.h"
#include "flows/temp_dir.h"
#include "nav_test_geometry.h"

using namespace engine;

namespace {

// A fresh mesh is baked and saved for each test, and the file's bytes are kept as an intact
// original. The tests then load it back, or change a copy of the file or of one tile and look at
// how it is received. Loading has layers: a checksum guards the whole file, and checks of format
// and structure stand behind it. An edited copy therefore has to be resealed with a new checksum
// before those later checks are reached. This hash stands for the source data and must be the same
// at save and load.
constexpr uint64_t kHash = 0x5eed'0000'0000'0001ull;
using Bytes = std::vector<uint8_t>;

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// vector.
Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const Bytes& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are on file
  // before the caller loads them. Whatever the file held before is replaced.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Ends round the wall, across tile seams, onto the wall's far side, and off the mesh.
const std::pair<Vec3, Vec3> kTrips[] = {
    {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}},
    {{-13.0f, 0.0f, -13.0f}, {13.0f, 0.0f, 12.0f}},
    {{8.0f, 0.0f, 2.0f}, {-9.0f, 0.0f, -1.0f}},
    {{0.0f, 0.0f, -5.0f}, {60.0f, 0.0f, 0.0f}},
};

// Corners are compared exactly, since a loaded mesh should hold the same numbers and not merely
// close ones. The sizes are asserted first because the loop indexes both lists.
void expectSamePaths(const NavMesh& a, const NavMesh& b) {
  for (const auto& [from, to] : kTrips) {
    const NavPath pa = a.findPath(from, to), pb = b.findPath(from, to);
    EXPECT_EQ(pa.status, pb.status) << from.x << "," << from.z;
    ASSERT_EQ(pa.corners.size(), pb.corners.size()) << from.x << "," << from.z;
    for (size_t i = 0; i < pa.corners.size(); ++i) EXPECT_EQ(pa.corners[i], pb.corners[i]) << i;
  }
}

class StoredNavMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(baked.bake(navtest::floorWithWall()));
    ASSERT_GT(baked.tileCount(), 1) << "the seams between tiles are part of what is stored";
    ASSERT_TRUE(baked.save(path, kHash));
    // Tests that overwrite the file work from copies of this.
    bytes = readAll(path);
  }
  NavMesh baked;
  TempDir dir;
  // Built from `dir`, which must therefore be declared before it.
  std::string path = dir.path() + "/yard.nav";
  Bytes bytes;
};

TEST_F(StoredNavMesh, LoadsBackToTheSameMeshAndPaths) {
  NavMesh loaded;
  ASSERT_EQ(loaded.load(path, kHash), NavLoadStatus::Loaded);
  EXPECT_EQ(loaded.tileCount(), baked.tileCount());
  EXPECT_EQ(loaded.polygonCount(), baked.polygonCount());
  // The settings travel with the file: `loaded` was never given any.
  EXPECT_EQ(loaded.settings().cellSize, baked.settings().cellSize);
  expectSamePaths(loaded, baked);
  EXPECT_EQ(loaded.nearestPoint({3.0f, 1.0f, 0.2f}), baked.nearestPoint({3.0f, 1.0f, 0.2f}));

  // What Detour writes at run time is not stored: saving the loaded mesh gives the same bytes.
  ASSERT_TRUE(loaded.save(path + "2", kHash));
  // This needs saving to be repeatable: the same mesh must give the same bytes each time.
  EXPECT_EQ(readAll(path + "2"), bytes);
}

TEST_F(StoredNavMesh, RefusesWhatDoesNotMatchAndLeavesTheMeshEmpty) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> edit;
    bool reseal;  // rewrite the checksum, so the checks behind it are what refuse
    // The hash and the settings are what the caller expects of the file, so a row can mismatch
    // without any change to the bytes.
    uint64_t hash;
    NavBakeSettings settings;
    NavLoadStatus expected;
  };
  const size_t n = bytes.size();
  // Rows without a reseal are caught by the checksum at the latest; resealed ones must be caught
  // by what follows it. The last two rows leave the bytes whole and ask for something else, and
  // the status tells these cases apart from damage. Empty settings are the defaults that the
  // fixture baked with.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, false, kHash, {}, NavLoadStatus::Damaged},
      {"cut inside the header", [](Bytes& b) { b.resize(40); }, false, kHash, {}, NavLoadStatus::Damaged},
      {"cut inside a tile", [n](Bytes& b) { b.resize(n / 2); }, false, kHash, {}, NavLoadStatus::Damaged},
      {"cut inside a tile, resealed", [n](Bytes& b) { b.resize(n / 2); }, true, kHash, {}, NavLoadStatus::Damaged},
      {"one byte short, resealed", [n](Bytes& b) { b.resize(n - 1); }, true, kHash, {}, NavLoadStatus::Damaged},
      {"bytes after the last tile", [](Bytes& b) { b.insert(b.end(), 8, 0); }, true, kHash, {}, NavLoadStatus::Damaged},
      {"a flipped bit", [n](Bytes& b) { b[n - 100] ^= 4; }, false, kHash, {}, NavLoadStatus::Damaged},
      {"a JSON file", [](Bytes& b) { b.assign({'{', '"', 'a', '"', ':', '1', '}'}); }, false, kHash, {},
       NavLoadStatus::Damaged},
      {"another format version", [](Bytes& b) { b[4] += 1; }, true, kHash, {}, NavLoadStatus::Damaged},
      {"other source data", [](Bytes&) {}, false, kHash + 1, {}, NavLoadStatus::Stale},
      {"other settings", [](Bytes&) {}, false, kHash, {.agentRadius = 0.6f}, NavLoadStatus::OtherSettings},
  };
  for (const Case& c : cases) {
    Bytes edited = bytes;
    c.edit(edited);
    // Has to come after the edit, as the checksum covers the bytes as they are now.
    if (c.reseal) detail::resealNavFile(edited);
    writeAll(path, edited);
    NavMesh mesh;
    // The mesh is filled first, so finding it empty afterwards proves that the failed load cleared
    // it and did not simply leave an unused mesh alone.
    ASSERT_EQ(mesh.load(bytes, "intact", kHash), NavLoadStatus::Loaded);
    // Capturing begins after the good load, so the log holds only what the refusal wrote.
    LogCapture log;
    EXPECT_EQ(mesh.load(path, c.hash, c.settings), c.expected) << c.what;
    EXPECT_TRUE(mesh.empty()) << c.what;
    // Asking an emptied mesh for a path must give a plain Invalid.
    EXPECT_EQ(mesh.findPath(kTrips[0].first, kTrips[0].second).status, NavPathStatus::Invalid) << c.what;
    EXPECT_TRUE(log.contains("NAV: " + path) && log.contains(toString(c.expected))) << c.what << "\n" << log.text();
  }
  NavMesh mesh;
  LogCapture log;
  EXPECT_EQ(mesh.load(dir.path() + "/none.nav", kHash), NavLoadStatus::Missing);
  EXPECT_TRUE(log.contains("none.nav")) << log.text();
}

// A copy of one tile's data and where its arrays start, for editing single fields.
struct TileCopy {
  Bytes data;
  size_t polys = 0, details = 0, detailTris = 0, bvTree = 0, verts = 0;
  dtMeshHeader& header() { return *reinterpret_cast<dtMeshHeader*>(data.data()); }
  dtPoly& poly(int i) { return reinterpret_cast<dtPoly*>(data.data() + polys)[i]; }
  dtPolyDetail& detail(int i) { return reinterpret_cast<dtPolyDetail*>(data.data() + details)[i]; }
  // A detail triangle takes four bytes: three corner indices and then the flags of its edges.
  unsigned char* tri(int i) { return data.data() + detailTris + 4 * static_cast<size_t>(i); }
  dtBVNode& node(int i) { return reinterpret_cast<dtBVNode*>(data.data() + bvTree)[i]; }
  float* vertex(int i) { return reinterpret_cast<float*>(data.data() + verts) + 3 * i; }
};

TileCopy firstTile(const NavMesh& mesh) {
  const dtNavMesh& m = *mesh.detourMesh();
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* t = m.getTile(i);
    // Detour keeps a slot for every possible tile, and one that is not in use has no header.
    if (!t || !t->header) continue;
    // Turns a pointer into the tile's block into an offset from its start.
    auto at = [t](const void* p) { return static_cast<size_t>(static_cast<const unsigned char*>(p) - t->data); };
    return {Bytes(t->data, t->data + t->dataSize), at(t->polys), at(t->detailMeshes), at(t->detailTris),
            at(t->bvTree), at(t->verts)};
  }
  // With no tile in use the copy has no data, which the caller has to check before it calls an
  // accessor.
  return {};
}

TEST_F(StoredNavMesh, TileChecksCatchEveryCountAndIndexThatWouldLeadDetourAstray) {
  struct Case {
    const char* what;
    std::function<void(TileCopy&)> edit;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Index edits use the first value that is out of range. Vertices end at vertCount - 1, so
  // vertCount is one too far; neighbours are stored as index plus one, so polyCount + 1 is the
  // first bad one. In the search tree a negative entry is a jump, and the smallest int is a
  // special case because it cannot be negated within an int.
  const Case cases[] = {
      {"not Detour data", [](TileCopy& t) { t.header().magic ^= 1; }},
      {"more vertices than it holds", [](TileCopy& t) { t.header().vertCount += 1; }},
      {"no room for links", [](TileCopy& t) { t.header().maxLinkCount = 0; }},
      {"off-mesh links", [](TileCopy& t) { t.header().offMeshConCount = 1; }},
      {"a tile off the grid", [](TileCopy& t) { t.header().x = -1; }},
      {"a huge quantise factor", [](TileCopy& t) { t.header().bvQuantFactor = 1e30f; }},
      {"a polygon corner past the vertices", [](TileCopy& t) { t.poly(0).verts[1] = static_cast<unsigned short>(t.header().vertCount); }},
      {"a neighbour past the polygons", [](TileCopy& t) { t.poly(0).neis[0] = static_cast<unsigned short>(t.header().polyCount + 1); }},
      {"a polygon of seven corners", [](TileCopy& t) { t.poly(0).vertCount = DT_VERTS_PER_POLYGON + 1; }},
      {"a polygon without detail triangles", [](TileCopy& t) { t.detail(0).triCount = 0; }},
      {"detail triangles past the array", [](TileCopy& t) { t.detail(0).triBase = static_cast<unsigned>(t.header().detailTriCount); }},
      {"a detail corner past its vertices",
       [](TileCopy& t) { t.tri(static_cast<int>(t.detail(0).triBase))[2] = static_cast<unsigned char>(t.poly(0).vertCount + t.detail(0).vertCount); }},
      {"a search-tree leaf past the polygons", [](TileCopy& t) { t.node(0).i = t.header().polyCount; }},
      {"a search-tree jump past the tree", [](TileCopy& t) { t.node(0).i = std::numeric_limits<int>::min(); }},
      {"no detail edge on the polygon's boundary",
       [](TileCopy& t) {
         // Clears the edge flags of every triangle of the polygon, so that none is marked as lying
         // on its boundary.
         for (unsigned i = 0; i < t.detail(0).triCount; ++i) t.tri(static_cast<int>(t.detail(0).triBase + i))[3] = 0;
       }},
      {"a vertex that is not a number", [nan](TileCopy& t) { t.vertex(0)[1] = nan; }},
      {"a vertex far out of the world", [](TileCopy& t) { t.vertex(0)[0] = 1e30f; }},
      {"one byte short", [](TileCopy& t) { t.data.pop_back(); }},
  };
  TileCopy intact = firstTile(baked);
  ASSERT_FALSE(intact.data.empty());
  // Two of the edits change a search-tree node, which needs the tile to have a tree.
  ASSERT_GT(intact.header().bvNodeCount, 0);
  // The untouched tile must pass, otherwise the failures below could not be put down to the edits.
  EXPECT_EQ(detail::navTileProblem(intact.data.data(), intact.data.size()), nullptr);
  for (const Case& c : cases) {
    // Every case starts from the intact tile, so exactly one fault is present at a time.
    TileCopy t = intact;
    c.edit(t);
    EXPECT_NE(detail::navTileProblem(t.data.data(), t.data.size()), nullptr) << c.what;
  }
}

TEST_F(StoredNavMesh, NoSingleByteEditGetsPastTheChecksIntoACrash) {
  // Every edit is resealed, so only the structural checks stand between it and Detour; a loaded
  // mesh is then queried. The sanitizer build turns any read past a tile into a failure.
  const LogLevel level = logLevel();
  // Nearly every refused load would write a log line, and there are three loads for each byte of
  // the file.
  setLogLevel(LogLevel::Off);
  int loaded = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    // The two extremes catch counts and offsets that become very small or very large, and the
    // third value is a near miss, with 0xff wrapping round to 0x00.
    for (uint8_t value : {uint8_t(0x00), uint8_t(0xff), uint8_t(bytes[at] + 1)}) {
      Bytes edited = bytes;
      edited[at] = value;
      detail::resealNavFile(edited);
      NavMesh mesh;
      // Both outcomes are allowed, but nothing between them: a refused mesh must be empty, and an
      // accepted one has to stand up to the queries below.
      if (mesh.load(edited, "edited", kHash) != NavLoadStatus::Loaded) {
        EXPECT_TRUE(mesh.empty());
        continue;
      }
      ++loaded;
      for (const auto& [from, to] : kTrips) {
        // The results are ignored, since an edited mesh may well give other paths. What counts is
        // that the queries return without reading outside the tile.
        mesh.findPath(from, to);
        mesh.samplePosition(to, 2.0f);
      }
    }
  }
  // The level is shared by the whole program, so it is put back for the tests that follow. The
  // checks in the loop do not end the test early, so this line is reached even when they fail.
  setLogLevel(level);
  EXPECT_GT(loaded, 0) << "edits of what no check reads (flags, links) still load";
}

}  // namespace
