// CameraMoving: from wherever the object stands, through the three points of its path, landing on
// the last one at 5 s of scaled time and staying there.
#include <algorithm>
#include <limits>

#include "cameras_fixture.h"
#include "game/cameras/camera_moving.h"

namespace cameras_test {
namespace {

using CameraMovingTest = CamerasTest;

TEST_F(CameraMovingTest, FliesThroughEveryPointAndLandsOnTheLastAtFiveSeconds) {
  GameObject& cam = GameObject::create("IntroCam");
  cam.transform().setPosition({0.0f, 1.0f, 0.0f});
  cam.addComponent<CameraMoving>();
  std::array<float, 2> nearest;  // to the first two points
  nearest.fill(std::numeric_limits<float>::max());
  const int frames = static_cast<int>(CameraMoving::kDuration / kFrame);
  for (int i = 0; i < frames; ++i) {
    if (i == frames * 9 / 10) {
      EXPECT_GT(glm::distance(cam.transform().position(), CameraMoving::kPath[2]), 0.01f) << "not there early";
    }
    frame();
    for (int p = 0; p < 2; ++p)
      nearest[p] = std::min(nearest[p], glm::distance(cam.transform().position(), CameraMoving::kPath[p]));
  }
  for (int p = 0; p < 2; ++p) EXPECT_LT(nearest[p], 0.05f) << "passes point " << p + 1;
  frame(2);
  const Vec3 end = cam.transform().position();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(end[axis], CameraMoving::kPath[2][axis], 1e-5f);
  seconds(1.0f);
  EXPECT_EQ(cam.transform().position(), end) << "it flies once";
}

}  // namespace
}  // namespace cameras_test
