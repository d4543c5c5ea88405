// The navigation meshes stored with the maps: each shipped one matches its map file (a map edited
// without re-baking fails here) and gives the paths a bake of the built map gives; the gameplay
// scene loads a stored mesh, and bakes at load, with a warning, when it is missing, damaged or stale;
// the whole app loads every shipped mesh on the settings they were baked with; and a map file's hash
// is read once a run, again whenever the file's size or time moves, and every time while it is fresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/file_read.h"
#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "flows/temp_dir.h"
#include "game/core/app_paths.h"
#include "game/core/game_app.h"
#include "game/core/saved_keys.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"
#include "game/scenes/map_nav_settings.h"
#include "scene_fixture.h"

namespace {

using engine::NavLoadStatus;
using engine::NavMesh;
using engine::Vec3;

TEST(StoredMapNav, EveryShippedMapHasAFreshMeshThatGivesTheBakesPaths) {
  engine::Engine engine;
  engine.addSystem<engine::PhysicsWorld>();
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    const std::optional<uint64_t> hash = game::mapNavHash(mode);
    ASSERT_TRUE(hash) << game::mapLayoutPath(mode);
    NavMesh stored;
    ASSERT_EQ(stored.load(game::mapNavPath(mode), *hash, game::kMapNavBakeSettings), NavLoadStatus::Loaded)
        << game::mapNavPath(mode) << " does not match its map: run scripts/bake_nav.sh";

    // The hash covers the map file; a bake of the built map catches a change in how maps are built.
    const game::MapLayout layout = game::loadMapLayout(game::mapLayoutPath(mode), "");
    const game::BuiltMap built = game::buildMap(layout, mode, game::defaultGunRoster());
    NavMesh baked;
    ASSERT_TRUE(baked.bake(game::solidTriangles(*built.root), game::kMapNavBakeSettings));
    EXPECT_EQ(stored.tileCount(), baked.tileCount()) << layout.file;
    EXPECT_EQ(stored.polygonCount(), baked.polygonCount()) << layout.file << ": run scripts/bake_nav.sh";
    for (const Vec3& spawn : layout.spawnPoints) {
      const engine::NavPath a = stored.findPath(spawn, layout.playerStarts[0].position);
      const engine::NavPath b = baked.findPath(spawn, layout.playerStarts[0].position);
      EXPECT_EQ(a.status, b.status) << layout.file;
      EXPECT_NEAR(a.length(), b.length(), 0.05f) << layout.file;
    }
    engine::GameObject::destroy(*built.root);
    engine.runFrame(0.02f);
  }
}

/// The gameplay scene reading a copy of the data folder whose shipyard mesh a case edits.
class GameplayMapNav : public scene_test::GameplaySceneFixture {
 protected:
  void SetUp() override {
    GameplaySceneFixture::SetUp();
    std::filesystem::copy(saved.dataDir, data.path(), std::filesystem::copy_options::recursive);
    game::AppPaths paths = saved;
    paths.dataDir = data.path();
    game::setAppPaths(paths);
  }
  void TearDown() override {
    game::setAppPaths(saved);
    GameplaySceneFixture::TearDown();
  }
  std::string shipyardNav() const { return data.path() + "/maps/shipyard.nav"; }

  game::AppPaths saved = game::appPaths();
  TempDir data;
};

TEST_F(GameplayMapNav, LoadsTheStoredMeshAndBakesWhenItIsMissingDamagedOrStale) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string& nav)> edit;
    bool baked;
  };
  const std::string other = data.path() + "/maps/containers.nav";
  const Case cases[] = {
      {"intact", [](const std::string&) {}, false},
      {"missing", [](const std::string& nav) { fs::remove(nav); }, true},
      {"truncated", [](const std::string& nav) { fs::resize_file(nav, fs::file_size(nav) / 3); }, true},
      {"another map's", [other](const std::string& nav) { fs::copy_file(other, nav, fs::copy_options::overwrite_existing); }, true},
  };
  const std::string original = shipyardNav() + ".orig";
  fs::copy_file(shipyardNav(), original);
  for (const Case& c : cases) {
    fs::copy_file(original, shipyardNav(), fs::copy_options::overwrite_existing);
    c.edit(shipyardNav());
    LogCapture log;
    load(0, 0);
    EXPECT_EQ(log.contains("GAMEPLAY: baking the navigation mesh of shipyard.json"), c.baked) << c.what << "\n" << log.text();
    EXPECT_EQ(log.contains("NAV: " + shipyardNav()), c.baked) << c.what;
    EXPECT_GT(nav->mesh().polygonCount(), 100) << c.what;
    const game::MapLayout layout = game::loadMapLayout(game::mapLayoutPath(0), "");
    EXPECT_EQ(nav->findPath(layout.spawnPoints[0], layout.playerStarts[0].position).status,
              engine::NavPathStatus::Complete)
        << c.what;
    engine.scenes().load("Empty");
    engine.runFrames(2, kDt);
  }
}

TEST(StoredMapNav, TheAppLoadsEveryShippedMeshWithoutABake) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    TempDir user;
    game::AppOptions o;
    o.headless = true;
    o.scene = "Gameplay";
    o.frames = 2;
    o.userDir = user.path();
    game::GameApp app(o);
    game::keys::ModeSelected.set(mode, app.engine().prefs());
    LogCapture log;
    ASSERT_EQ(app.run(), game::kExitOk) << app.error();
    const auto* nav = app.engine().system<engine::NavigationSystem>();
    EXPECT_EQ(engine::navSourceHash({}, nav->bakeSettings()), engine::navSourceHash({}, game::kMapNavBakeSettings))
        << "the app's navigation runs on other settings than bake_nav";
    EXPECT_FALSE(log.contains("GAMEPLAY: baking the navigation mesh")) << game::mapNavPath(mode) << "\n" << log.text();
    NavMesh stored;
    ASSERT_EQ(stored.load(game::mapNavPath(mode), game::mapNavHash(mode).value_or(0), game::kMapNavBakeSettings),
              NavLoadStatus::Loaded);
    EXPECT_EQ(nav->mesh().polygonCount(), stored.polygonCount()) << "not the mesh of " << game::mapNavPath(mode);
  }
}

/// A data folder of its own holding the shipyard's map file, which each case rewrites or re-dates.
class MapNavHashCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data.path() + "/maps");
    game::AppPaths paths = saved;
    paths.dataDir = data.path();
    game::setAppPaths(paths);
  }
  void TearDown() override { game::setAppPaths(saved); }

  /// The hash a fresh read of the file gives: what mapNavHash must answer, kept or not.
  static std::optional<uint64_t> readHash(const engine::NavBakeSettings& settings) {
    const auto bytes = engine::readBinaryFile(game::mapLayoutPath(0));
    if (!bytes.ok()) return std::nullopt;
    return engine::navSourceHash(bytes.bytes, settings);
  }

  game::AppPaths saved = game::appPaths();
  TempDir data;
};

TEST_F(MapNavHashCache, ReadsAMapOnceAndAgainWhenItsSizeOrTimeMovesOrItIsFresh) {
  namespace fs = std::filesystem;
  using Clock = fs::file_time_type::clock;
  const std::string map = game::mapLayoutPath(0);
  const auto write = [map](const std::string& text) { std::ofstream(map, std::ios::binary) << text; };
  const auto dated = [map](fs::file_time_type t) { fs::last_write_time(map, t); };
  const fs::file_time_type earlier = Clock::now() - std::chrono::hours(2), later = earlier + std::chrono::hours(1);
  engine::NavBakeSettings wider = game::kMapNavBakeSettings;
  wider.agentRadius = 0.8f;
  struct Case {
    const char* what;
    std::function<void()> edit;
    engine::NavBakeSettings settings;
    int reads;  // map file reads the call makes
  };
  const Case cases[] = {
      {"a settled map, first asked", [&] { write("{\"a\":1}"); dated(earlier); }, game::kMapNavBakeSettings, 1},
      {"the same map again", [] {}, game::kMapNavBakeSettings, 0},
      {"other bake settings", [] {}, wider, 1},
      {"the game's settings again", [] {}, game::kMapNavBakeSettings, 0},
      {"rewritten at the same size, dated later", [&] { write("{\"b\":2}"); dated(later); }, game::kMapNavBakeSettings, 1},
      {"rewritten at another size, the same date", [&] { write("{\"b\":22}"); dated(later); }, game::kMapNavBakeSettings, 1},
      {"kept after that", [] {}, game::kMapNavBakeSettings, 0},
      {"just written", [&] { write("{\"c\":3}"); }, game::kMapNavBakeSettings, 1},
      {"still fresh", [] {}, game::kMapNavBakeSettings, 1},
      {"removed", [map] { fs::remove(map); }, game::kMapNavBakeSettings, 1},
  };
  for (const Case& c : cases) {
    c.edit();
    const int before = game::mapNavHashFileReads();
    const std::optional<uint64_t> hash = game::mapNavHash(0, c.settings);
    EXPECT_EQ(game::mapNavHashFileReads() - before, c.reads) << c.what;
    EXPECT_EQ(hash, readHash(c.settings)) << c.what;
  }
}

}  // namespace
