// The navigation meshes stored with the maps: each shipped one matches its map file (a map edited
// without re-baking fails here) and gives the paths a bake of the built map gives; the gameplay
// scene loads a stored mesh, and bakes at load, with a warning, when it is missing, damaged or stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "flows/temp_dir.h"
#include "game/core/app_paths.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"
#include "scene_fixture.h"

namespace {

using engine::NavLoadStatus;
using engine::NavMesh;
using engine::Vec3;

TEST(StoredMapNav, EveryShippedMapHasAFreshMeshThatGivesTheBakesPaths) {
  engine::Engine engine;
  engine.addSystem<engine::PhysicsWorld>();
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    const std::optional<uint64_t> hash = game::mapNavHash(mode, {});
    ASSERT_TRUE(hash) << game::mapLayoutPath(mode);
    NavMesh stored;
    ASSERT_EQ(stored.load(game::mapNavPath(mode), *hash), NavLoadStatus::Loaded)
        << game::mapNavPath(mode) << " does not match its map: run scripts/bake_nav.sh";

    // The hash covers the map file; a bake of the built map catches a change in how maps are built.
    const game::MapLayout layout = game::loadMapLayout(game::mapLayoutPath(mode), "");
    const game::BuiltMap built = game::buildMap(layout, mode, game::defaultGunRoster());
    NavMesh baked;
    ASSERT_TRUE(baked.bake(game::solidTriangles(*built.root)));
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

}  // namespace
