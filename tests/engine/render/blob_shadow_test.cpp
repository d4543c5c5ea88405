// Blob shadows: the disc's geometry lying across its surface (headless), and, drawn under the GL test
// display, the disc darkening the ground after the opaque pass, hidden by what stands in front of
// it, writing no depth, skipped out of view, and switched off by the renderer's knob.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "gl_test_support.h"

using namespace engine;
using gltest::pixelAt;

namespace {

TEST(BlobShadowGeometry, LiesAcrossItsSurfaceJustAboveItAndMovesWithItsObject) {
  struct Case {
    Vec3 normal;
    Vec3 expected;
  };
  const float s = std::sin(glm::radians(25.0f)), c = std::cos(glm::radians(25.0f));
  const Case cases[] = {{{0, 1, 0}, {0, 1, 0}},
                        {{s, c, 0}, {s, c, 0}},
                        {{0, 3, 3}, glm::normalize(Vec3(0, 1, 1))},
                        {{1, 0, 0}, {1, 0, 0}},  // a wall: the axes must not fold up
                        {{0, 0, 0}, {0, 1, 0}},
                        {{std::nanf(""), 1, 0}, {0, 1, 0}}};
  Engine engine;
  GameObject& owner = engine.createObject("Owner");
  owner.transform().setPosition({2, 1, 0});
  BlobShadow& blob = owner.addComponent<BlobShadow>();
  for (const Case& k : cases) {
    SCOPED_TRACE(&k - cases);
    const Vec3 ground{2, 0, 0};
    blob.place(ground, k.normal, 0.5f, 0.6f);
    EXPECT_LT(glm::distance(blob.normal(), k.expected), 1e-5f);
    std::vector<EffectVertex> quad;
    blob.buildGeometry(quad);
    ASSERT_EQ(quad.size(), 6u);
    const Vec3 centre = ground + k.expected * BlobShadow::kLift;
    for (const EffectVertex& v : quad) {
      EXPECT_NEAR(glm::dot(v.position - centre, k.expected), 0.0f, 1e-5f);
      EXPECT_NEAR(glm::distance(v.position, centre), 0.5f * std::sqrt(2.0f), 1e-4f);
      EXPECT_EQ(v.color, glm::u8vec4(0, 0, 0, 153));
    }
  }
  owner.transform().setPosition({3, 1, -1});
  EXPECT_LT(glm::distance(blob.point(), Vec3(3, 0, -1)), 1e-5f);
}

TEST(BlobShadowGeometry, NoRadiusOrNoOpacityHidesItAndOpacityIsClamped) {
  Engine engine;
  BlobShadow& blob = engine.createObject("Owner").addComponent<BlobShadow>();
  std::vector<EffectVertex> quad;
  blob.buildGeometry(quad);
  EXPECT_TRUE(quad.empty());  // never placed
  for (auto [radius, opacity] : {std::pair{0.0f, 0.5f}, {-1.0f, 0.5f}, {0.5f, 0.0f}, {0.5f, -2.0f}, {0.5f, std::nanf("")}}) {
    blob.place(Vec3(0), kUp, radius, opacity);
    EXPECT_FALSE(blob.shown()) << radius << " " << opacity;
  }
  blob.place(Vec3(0), kUp, 0.5f, 4.0f);
  EXPECT_FLOAT_EQ(blob.opacity(), 1.0f);
  blob.hide();
  blob.buildGeometry(quad);
  EXPECT_TRUE(quad.empty());
}

class BlobShadowDrawTest : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    GameObject& eye = engine.createObject("Camera");
    eye.transform().setPosition({0, 6, -0.5f});  // looking almost straight down
    eye.transform().lookAt(Vec3(0));
    camera = &eye.addComponent<Camera>();
    camera->setClearFlags(CameraClear::SolidColor);
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -0.1f, 0});
    ground.transform().setLocalScale({20, 0.2f, 20});
    ground.addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), Material::make(Vec4(0.6f, 0.6f, 0.6f, 1), false));
    blob = &engine.createObject("Owner").addComponent<BlobShadow>();
    blob->place(Vec3(0), kUp, 1.0f, 0.6f);
  }
  glm::u8vec4 at(const Image& img, const Vec3& world) const {
    const Vec3 p = camera->worldToScreenPoint(world);
    return pixelAt(img, static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Camera* camera = nullptr;
  BlobShadow* blob = nullptr;
};

TEST_F(BlobShadowDrawTest, DarkensTheGroundUnderItAndGoesWithTheKnob) {
  const Vec3 outside{3, 0, 0};
  Image img = frame();
  EXPECT_LT(at(img, Vec3(0)).r, at(img, outside).r * 0.6f);  // drawn after the ground, not under it
  EXPECT_EQ(render->stats().blobs, 1);
  render->setBlobShadows(false);
  img = frame();
  EXPECT_EQ(at(img, Vec3(0)), at(img, outside));
  EXPECT_EQ(render->stats().blobs, 0);
}

TEST_F(BlobShadowDrawTest, IsHiddenByWhatStandsInFrontWritesNoDepthAndIsSkippedOutOfView) {
  GameObject& box = engine.createObject("Box");
  box.transform().setPosition({0, 0.25f, 0});
  box.transform().setLocalScale(Vec3(0.5f));
  box.addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), Material::make({1, 0, 0, 1}, false));
  // A green line lying between the ground and the disc (flat, turned to the camera above), drawn
  // after the disc among the effects: it shows only if the disc left the depth buffer alone.
  LineRenderer& line = engine.createObject("Line").addComponent<LineRenderer>();
  line.setPositions({{-0.35f, 0.01f, -0.4f}, {0.35f, 0.01f, -0.4f}});  // in front of the box
  line.setWidth(0.15f, 0.15f);
  line.setColors({0, 1, 0, 1}, {0, 1, 0, 1});
  GameObject& behind = engine.createObject("Behind");
  behind.transform().setPosition({0, 0, -20});
  behind.addComponent<BlobShadow>().place({0, 0, -20}, kUp, 1.0f, 0.6f);

  const Image img = frame();
  EXPECT_TRUE(gltest::isReddish(at(img, {0, 0.25f, 0})));
  EXPECT_TRUE(gltest::isGreenish(at(img, {0.15f, 0.01f, -0.4f})));
  EXPECT_EQ(render->stats().blobs, 1);
}

}  // namespace
