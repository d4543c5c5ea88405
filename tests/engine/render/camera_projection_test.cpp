// Camera projection without GL: world to viewport and screen, back again, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// Compares the camera's projection calls and Camera::main() with values worked out by hand, with
// no window open. Each test has its own Engine and makes its cameras through makeCamera, which
// fixes the field of view at 60 degrees. That makes kTan30 half the view's height at distance one,
// and the expected view edges are derived from it.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1920.0f / 1080.0f;  // the default virtual screen

void expectNear(const Vec3& got, const Vec3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class CameraProjectionTest : public ::testing::Test {
 protected:
  Camera& makeCamera(const Vec3& at, const Vec3& euler) {
    GameObject& o = engine.createObject("Cam");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.setFieldOfView(60.0f);
    return c;
  }
  Engine engine;
};

TEST_F(CameraProjectionTest, WorldToViewportAtKnownPoints) {
  struct Case {
    const char* what;
    Vec3 cameraAt, cameraEuler, world, viewport;
  };
  // Viewport x and y run from 0 to 1 across the view, and z is the distance along the camera's
  // forward. In "left half" the view reaches kTan30 * 10 below its middle at depth 10, so y =
  // -kTan30 * 2.5 is a quarter of the way down: 0.5 - 0.5 * 0.25 = 0.375.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, kTan30 * 10, 10}, {0.5f, 1.0f, 10}},
      {"right edge (+X is right)", {0, 0, 0}, {0, 0, 0}, {kTan30 * kAspect * 4, 0, 4}, {1.0f, 0.5f, 4}},
      {"left half", {0, 0, 0}, {0, 0, 0}, {-kTan30 * kAspect * 5, -kTan30 * 2.5f, 10}, {0.25f, 0.375f, 10}},
      {"camera moved", {3, 2, -5}, {0, 0, 0}, {3, 2, 5}, {0.5f, 0.5f, 10}},
      {"yawed 90: forward is +X", {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {0.5f, 0.5f, 7}},
      {"pitched down 90: forward is -Y", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera& cam = makeCamera(c.cameraAt, c.cameraEuler);
    expectNear(cam.worldToViewportPoint(c.world), c.viewport);
    expectNear(cam.viewportToWorldPoint(c.viewport), c.world);
  }
}

TEST_F(CameraProjectionTest, PointBehindTheCameraHasNegativeDepth) {
  Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(cam.worldToViewportPoint({0, 0, -3}).z, -3.0f, 1e-4f);
}

TEST_F(CameraProjectionTest, ScreenPointsUseThePlatformScreenAndTheViewportRect) {
  Platform& platform = engine.addSystem<Platform>();
  platform.setVirtualScreen(800, 600);
  Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
  expectNear(cam.worldToScreenPoint({0, 0, 10}), {400, 300, 10});
  EXPECT_NEAR(cam.aspect(), 800.0f / 600.0f, 1e-5f);

  cam.setRect({0.5f, 0.0f, 0.5f, 1.0f});  // right half of the screen
  // The rect starts at x = 400 and is 400 wide, so its middle is 400 + 200 = 600; the height is
  // unchanged.
  expectNear(cam.worldToScreenPoint({0, 0, 10}), {600, 300, 10});
  const Vec3 world{1.0f, -0.5f, 6.0f};
  expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(world)), world);
}

TEST_F(CameraProjectionTest, FieldOfViewNarrowsTheView) {
  Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
  const Vec3 p{0, 1, 10};
  const float wide = cam.worldToViewportPoint(p).y;
  cam.setFieldOfView(20.0f);
  EXPECT_GT(cam.worldToViewportPoint(p).y, wide);
  // The point rises 1 in 10 and tan(10 degrees) is about 0.176, so y is about 0.784, against 0.587
  // at 60 degrees.
  EXPECT_NEAR(cam.worldToViewportPoint(p).y, 0.5f + 0.5f * (1.0f / 10.0f) / std::tan(glm::radians(10.0f)), 1e-4f);
}

TEST_F(CameraProjectionTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera& other = makeCamera({0, 0, 0}, {0, 0, 0});
  Camera& main = makeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  main.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &main);
  main.setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The first camera keeps its tag while disabled, so the lookup must pass over it to find this
  // one.
  other.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &other);
}

}  // namespace
