// The game's art meshes stand on the ground, face outwards and fit their sizes; guns point to
// their muzzles.
#include <gtest/gtest.h>

#include "game/scenes/art_meshes.h"
#include "support/mesh_checks.h"

using namespace game;
using test::wronglyWound;

namespace {

TEST(ArtMeshesTest, ReadyMadeMeshesStandOnTheGroundFaceOutwardsAndFit) {
  struct Case {
    const char* what;
    std::shared_ptr<engine::Mesh> mesh;
    float height;
  };
  const Case cases[] = {{"crate", crateMesh(), 1.0f},
                        {"barrel", barrelMesh(), 0.9f},
                        {"container", containerMesh(), 2.59f},
                        {"humanoid", humanoidMesh(), 1.8f},
                        {"short humanoid", humanoidMesh({.height = 1.2f}), 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(wronglyWound(*c.mesh), 0);
    EXPECT_NEAR(c.mesh->bounds().min.y, 0.0f, 0.02f);
    EXPECT_NEAR(c.mesh->bounds().max.y, c.height, 0.05f * c.height);
  }
}

TEST(ArtMeshesTest, GunPointsAlongForwardToItsMuzzle) {
  for (const GunLook& look : {GunLook{}, GunLook{.length = 1.1f, .stock = false, .scope = true}}) {
    const auto gun = gunMesh(look);
    EXPECT_EQ(wronglyWound(*gun), 0);
    EXPECT_NEAR(gun->bounds().max.z, gunMuzzle(look).z, 0.01f);
  }
  EXPECT_EQ(wronglyWound(*armsMesh()), 0);
}

}  // namespace
