// The game's art meshes stand on the ground, face outwards and fit their sizes; guns point to
// their muzzles, and every gun model has a size and shape of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

TEST(ArtMeshesTest, EveryGunModelIsHandSizedPointsForwardAndHasASilhouetteOfItsOwn) {
  ASSERT_GE(gunModelNames().size(), 8u);
  std::vector<engine::Aabb> seen;
  for (std::string_view name : gunModelNames()) {
    SCOPED_TRACE(std::string(name));
    const auto gun = gunModelMesh(name);
    ASSERT_TRUE(gun);
    EXPECT_EQ(wronglyWound(*gun), 0);
    const engine::Aabb box = gun->bounds();
    const engine::Vec3 size = box.max - box.min;
    // Held at the grip: the pivot lies inside the model, which is longer than it is wide or tall.
    EXPECT_LT(box.min.z, 0.0f);
    EXPECT_GT(box.max.z, 0.1f);
    EXPECT_LT(size.z, 1.6f);
    EXPECT_LT(size.y, 0.4f);
    EXPECT_GT(size.z, size.y);
    const std::vector<Vec3> muzzles = gunModelMuzzles(name);
    ASSERT_FALSE(muzzles.empty());
    for (const Vec3& m : muzzles) {
      EXPECT_NEAR(m.z, box.max.z, 0.08f) << "a muzzle is at the front";
      EXPECT_TRUE(m.x >= box.min.x && m.x <= box.max.x && m.y >= box.min.y && m.y <= box.max.y);
    }
    // Told apart at a glance: no two models share their outline to within 2 cm on every side.
    for (const engine::Aabb& other : seen) {
      float apart = 0.0f;
      for (int axis = 0; axis < 3; ++axis)
        apart = std::max({apart, std::abs(box.min[axis] - other.min[axis]), std::abs(box.max[axis] - other.max[axis])});
      EXPECT_GT(apart, 0.02f);
    }
    seen.push_back(box);
  }
  EXPECT_EQ(gunModelMesh("laser"), nullptr);
  EXPECT_TRUE(gunModelMuzzles("laser").empty());
  EXPECT_EQ(gunModelMuzzles("akimbo").size(), 2u) << "one muzzle per hand";
}

}  // namespace
