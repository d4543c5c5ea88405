// The four maps: each shipped file loads without a word and gives every start a full wave of spawn
// points inside the band; built, its starts, spawn points and pickups stand clear of the props and
// the navigation mesh joins them. Bad map files are reported and patched up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log_capture.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "flows/temp_dir.h"
#include "game/actors/npc_movement.h"
#include "game/gameplay/pick_up_handler.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"

namespace {

using engine::Vec3;
using game::MapLayout;

// Indexed by mode. The same strings are passed to the loader as the title and expected back in the
// layout, so the order must follow the mode numbers.
const char* const kTitles[game::kModeCount] = {"SHIPYARD", "TERRORIST BASE", "CONTAINERS", "BLACK OPS"};
constexpr float kBandMin = 19.5f, kBandMax = 60.0f;
constexpr int kLargestWave = 4;

std::string str(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

MapLayout shipped(int mode) { return game::loadMapLayout(game::mapLayoutPath(mode), kTitles[mode]); }

/// The starts a level can use: one of the first five in modes 0-2, the fixed one in mode 3.
std::vector<game::StartLayout> usableStarts(int mode, const MapLayout& map) {
  // Mode 3 must have a fixed start before this is called, since the optional is dereferenced
  // unchecked. The load test expects it to be there.
  if (mode == 3) return {*map.fixedStart};
  // Needs at least kMinPlayerStarts entries, or the end iterator runs past the vector. Starts
  // beyond those are left out of the checks.
  return {map.playerStarts.begin(), map.playerStarts.begin() + game::kMinPlayerStarts};
}

TEST(MapLayouts, ShippedMapsLoadCleanlyWithTheirStarts) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    LogCapture log;
    const MapLayout map = shipped(mode);
    EXPECT_FALSE(log.contains("DATA:")) << kTitles[mode] << "\n" << log.text();
    EXPECT_EQ(map.title, kTitles[mode]);
    EXPECT_GE(map.playerStarts.size(), size_t(game::kMinPlayerStarts)) << kTitles[mode];
    EXPECT_GT(map.props.size(), 40u) << kTitles[mode] << " is more than a bare floor";
    // Holds in both directions: mode 3 must have a fixed start, and the other modes must not.
    EXPECT_EQ(map.fixedStart.has_value(), mode == 3) << kTitles[mode];
  }
  EXPECT_LT(shipped(3).environment.sky.top.b, 0.1f) << "the black ops sky is night";
}

TEST(MapLayouts, EveryStartFindsAFullWaveInsideTheBand) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    const MapLayout map = shipped(mode);
    for (const game::StartLayout& start : usableStarts(mode, map)) {
      // Counted afresh for each start, because a point can be in the band of one start and too
      // near or too far for another. A start with only three points in range fails, however many
      // the map has.
      int inBand = 0;
      for (const Vec3& p : map.spawnPoints) {
        const float d = glm::distance(start.position, p);
        if (d > kBandMin && d < kBandMax) ++inBand;
      }
      EXPECT_GE(inBand, kLargestWave) << kTitles[mode] << " start " << str(start.position);
    }
  }
}

// An engine with physics and navigation but no scene, so each test builds the map it needs. Inside
// these tests the bare name BuiltMap means this fixture, which is why the map type is written
// game::BuiltMap.
class BuiltMap : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addSystem<engine::PhysicsWorld>();
    nav = &engine.addSystem<engine::NavigationSystem>(engine);
  }
  engine::Engine engine;
  engine::NavigationSystem* nav = nullptr;
};

// Bakes a mesh from the built geometry of each map instead of loading the stored one, then checks
// places with sphere overlaps and routes with path queries. Only a Complete path passes.
TEST_F(BuiltMap, StartsAndSpawnPointsStandClearAndAreJoinedByTheNavigationMesh) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    const MapLayout map = shipped(mode);
    const game::BuiltMap built = game::buildMap(map, mode, game::defaultGunRoster());
    built.root->setActive(true);
    ASSERT_TRUE(nav->bake(game::solidTriangles(*built.root))) << kTitles[mode];
    // The sphere's centre is 1 above the point and its radius is 0.45, so it covers heights from
    // 0.55 to 1.45. That keeps it off the floor the point lies on, which would otherwise count as
    // a hit.
    auto clear = [](const Vec3& p) { return engine::Physics::overlapSphere(p + Vec3(0, 1.0f, 0), 0.45f).empty(); };
    for (const game::StartLayout& start : usableStarts(mode, map)) {
      EXPECT_TRUE(clear(start.position)) << kTitles[mode] << " start " << str(start.position);
      for (const Vec3& p : map.spawnPoints) {
        EXPECT_EQ(nav->findPath(p, start.position).status, engine::NavPathStatus::Complete)
            << kTitles[mode] << ": no way from " << str(p) << " to " << str(start.position);
      }
    }
    for (const Vec3& p : map.spawnPoints) EXPECT_TRUE(clear(p)) << kTitles[mode] << " spawn " << str(p);
    for (const game::WalkerLayout& w : map.walkers)
      EXPECT_EQ(nav->findPath(w.points[0], w.points[1]).status, engine::NavPathStatus::Complete)
          << kTitles[mode] << ": walker " << w.name << " cannot walk between its points";
    // One handler per layout entry: fewer would mean that a pickup in the file was not built.
    EXPECT_EQ(built.root->getComponentsInChildren<game::PickUpHandler>().size(), map.pickups.size()) << kTitles[mode];
    EXPECT_FALSE(map.pickups.empty()) << kTitles[mode];
    for (const game::PickupLayout& p : map.pickups) {
      // The volume's own trigger aside, nothing stands where the player must walk to take it.
      EXPECT_TRUE(engine::Physics::overlapSphere(p.position + Vec3(0, 1.0f, 0), 0.6f, engine::kAllLayers,
                                                 engine::QueryTriggers::Ignore)
                      .empty())
          << kTitles[mode] << " pickup " << str(p.position);
      // One start is enough here: the checks above join every usable start to every spawn point,
      // so the starts are already joined to each other.
      EXPECT_EQ(nav->findPath(usableStarts(mode, map)[0].position, p.position).status, engine::NavPathStatus::Complete)
          << kTitles[mode] << ": no way to the pickup at " << str(p.position);
    }
    // The map is destroyed and a frame run before the next one is built in the same engine, so
    // that the overlap checks do not meet props of the map before.
    engine::GameObject::destroy(*built.root);
    engine.runFrame(0.02f);
  }
}

// Runs the real movement frame by frame, where the test above only asks for a path. The walkers
// all move at once, so by the time a later one is watched it is already somewhere on its round.
TEST_F(BuiltMap, TheShipyardWalkersWalkToTheirFirstPointAndThenTheSecond) {
  const MapLayout map = shipped(0);
  ASSERT_FALSE(map.walkers.empty());
  const game::BuiltMap built = game::buildMap(map, 0, game::defaultGunRoster());
  built.root->setActive(true);
  ASSERT_TRUE(nav->bake(game::solidTriangles(*built.root)));
  for (const game::WalkerLayout& w : map.walkers) {
    const engine::Transform& walker = *built.root->transform().find(w.name);
    // Each point gets a frame count of its own, and the walker is not put back in between, so the
    // second wait starts where the first ended.
    for (const Vec3& point : w.points) {
      int frames = 0;
      // Measures across the floor only, leaving out height, so a difference between the walker's
      // origin and the point's y does not keep it from arriving. The position is read anew at each
      // call.
      auto gap = [&] { return glm::length(engine::Vec2(walker.position().x - point.x, walker.position().z - point.z)); };
      while (gap() > game::WalkerRounds::kArrived && frames++ < 4000) engine.runFrame(0.02f);
      // 4000 frames of 0.02 are 80 simulated seconds. When time runs out, the last test of the
      // loop still increments `frames` to 4001, so a timeout cannot pass as an arrival.
      EXPECT_LT(frames, 4000) << w.name << " never reached " << str(point);
    }
  }
}

// A broken map file and the start of the warning it must cause, from the field name onwards.
struct BadMap {
  const char* what;
  std::string json;
  std::string message;
};

TEST(MapLayouts, BadFieldsAreReportedWithFileAndFieldAndPatchedUp) {
  // Exactly the five starts and four spawn points the loader asks for, so a case built on them
  // complains only about its own field. The points also suit the starts: from (4,0,0) the nearest
  // is 26 away and the farthest 34, well inside the band.
  const std::string starts = R"("playerStarts": [{"position": [0,0,0]}, {"position": [1,0,0]}, {"position": [2,0,0]},
                                                  {"position": [3,0,0]}, {"position": [4,0,0]}])";
  const std::string points = R"("spawnPoints": [[30,0,0], [0,0,30], [-30,0,0], [0,0,-30]])";
  // Joins the field under test to valid starts and points. The cases about missing or too few
  // starts or points write their JSON out themselves, since this would supply what they need to
  // lack.
  auto map = [&](const std::string& fields) { return "{" + fields + ", " + starts + ", " + points + "}"; };
  // The runaway repeat multiplies five counts of 100 into 10,000,000,000 props, more than a 32-bit
  // int can hold, so the limit has to work without laying the props out first.
  const std::vector<BadMap> cases = {
      {"unknown shape", map(R"("props": [{"shape": "cone", "position": [0,0,0]}])"),
       "props[0].shape: expected \"box\" or \"cylinder\""},
      {"flat prop", map(R"("props": [{"position": [0,0,0], "size": [1,0,1]}])"), "props[0].size: every side"},
      {"bad colour", map(R"("props": [{"position": [0,0,0], "colour": "red"}])"), "props[0].colour: expected a colour"},
      {"prop without a place", map(R"("props": [{"size": [1,1,1]}])"), "props[0].position: missing"},
      {"bad repeat", map(R"("props": [{"position": [0,0,0], "repeat": [{"count": 0}]}])"), "props[0].repeat[0].count"},
      {"runaway repeat",
       map(R"("props": [{"position": [0,0,0], "repeat": [{"count": 100}, {"count": 100}, {"count": 100},
                                                            {"count": 100}, {"count": 100}]}])"),
       "props: more than 4000 props once repeated"},
      {"few starts", R"({"playerStarts": [{"position": [0,0,0]}], )" + points + "}",
       "playerStarts: needs at least 5 starts, found 1"},
      {"no spawn points", "{" + starts + "}", "spawnPoints: missing"},
      {"one spawn point", "{" + starts + R"(, "spawnPoints": [[30,0,0]]})",
       "spawnPoints: needs at least 4 points, found 1"},
      {"bad fog", map(R"("fog": {"mode": "soup"})"), "fog.mode: expected"},
      {"unknown prop surface", map(R"("props": [{"position": [0,0,0], "surface": "lava"}])"),
       "props[0].surface: expected one of \"concrete\", \"nodecal\""},
      {"surface in the wrong case", map(R"("floorSurface": "Metal")"), "floorSurface: expected one of"},
      {"surface not a word", map(R"("wallSurface": 3)"), "wallSurface: expected"},
      {"ladder without a place", map(R"("ladders": [{"height": 4}])"), "ladders[0].position: missing"},
      {"ladder too short", map(R"("ladders": [{"position": [0,0,0], "height": 0}])"), "ladders[0].height"},
      {"walker with one point", map(R"("walkers": [{"points": [[0,0,0]]}])"), "walkers[0].points: expected two points"},
      {"walker without points", map(R"("walkers": [{"wait": 2}])"), "walkers[0].points: missing"},
      {"walker resting too long", map(R"("walkers": [{"points": [[0,0,0], [5,0,0]], "wait": 99}])"), "walkers[0].wait"},
      {"unknown pickup", map(R"("pickups": [{"kind": "armour", "position": [0,0,0]}])"),
       "pickups[0].kind: expected \"gun\", \"ammo\", \"health\" or \"cash\""},
      {"pickup without a place", map(R"("pickups": [{"kind": "cash"}])"), "pickups[0].position: missing"},
      {"gun pickup without its gun", map(R"("pickups": [{"kind": "gun", "position": [0,0,0]}])"), "pickups[0].gun: missing"},
      {"gun pickup of a negative gun", map(R"("pickups": [{"kind": "gun", "position": [0,0,0], "gun": -1}])"),
       "pickups[0].gun"},
  };
  TempDir dir;
  const std::string path = dir.path() + "/map.json";
  for (const BadMap& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.json;
    // A new capture for each case, so a warning from an earlier one cannot satisfy this one.
    LogCapture log;
    const MapLayout layout = game::loadMapLayout(path, "TEST");
    // Matches file, field and problem as one string, so a right message against the wrong field
    // fails.
    EXPECT_TRUE(log.contains("DATA: " + path + ": " + c.message)) << c.what << "\n" << log.text();
    // A reported fault must still leave a playable layout, with enough starts and some spawn
    // points, even where the file gave too few.
    EXPECT_GE(layout.playerStarts.size(), size_t(game::kMinPlayerStarts)) << c.what;
    EXPECT_FALSE(layout.spawnPoints.empty()) << c.what;
  }
}

TEST(MapLayouts, RepeatsLayPropsInRowsAndStacksWithTheirColoursInTurn) {
  TempDir dir;
  const std::string path = dir.path() + "/map.json";
  // Three columns 3 apart, each two boxes high. The boxes are 2 wide and 1 tall, so the columns
  // stand 1 apart while the stacked boxes touch. Starts and spawn points are left out because only
  // the props are checked.
  std::ofstream(path) << R"({"props": [{"name": "Box", "position": [0,0,0], "size": [2,1,1],
                                        "colours": ["#ff0000", "#0000ff"],
                                        "repeat": [{"count": 3, "step": [3,0,0]}, {"count": 2, "step": [0,1,0]}]}]})";
  const MapLayout layout = game::loadMapLayout(path, "TEST");
  ASSERT_EQ(layout.props.size(), 6u);
  // With the last repeat fastest, the index is column * 2 + row. Prop 1 is column 0, row 1, at
  // (0,1,0); prop 5 is column 2, row 1, at (6,1,0). Colours alternate along the same index, and
  // the name takes the index as its suffix.
  EXPECT_EQ(layout.props[1].position, Vec3(0, 1, 0)) << "the last repeat varies fastest";
  EXPECT_EQ(layout.props[5].position, Vec3(6, 1, 0));
  EXPECT_EQ(layout.props[0].colour, Vec3(1, 0, 0));
  EXPECT_EQ(layout.props[1].colour, Vec3(0, 0, 1));
  EXPECT_EQ(layout.props[5].name, "Box5");
}

// With no file to read, the title comes from the caller's argument and the starts and spawn points
// from built-in ones, which must meet the same band rule as the shipped maps.
TEST(MapLayouts, AMissingFileGivesABareWalledFloorThatStillPlays) {
  LogCapture log;
  const MapLayout layout = game::loadMapLayout("/no/such/map.json", "SHIPYARD");
  EXPECT_TRUE(log.contains("DATA: /no/such/map.json: cannot read the file")) << log.text();
  EXPECT_EQ(layout.title, "SHIPYARD");
  EXPECT_TRUE(layout.props.empty());
  EXPECT_EQ(layout.playerStarts.size(), size_t(game::kMinPlayerStarts));
  for (const game::StartLayout& s : layout.playerStarts) {
    int inBand = 0;
    for (const Vec3& p : layout.spawnPoints) {
      const float d = glm::distance(s.position, p);
      // The comparison binds before the +=, so this adds 1 for a point inside the band and 0
      // otherwise.
      inBand += d > kBandMin && d < kBandMax;
    }
    EXPECT_GE(inBand, kLargestWave) << "the fallback points serve the fallback starts";
  }
}

}  // namespace
