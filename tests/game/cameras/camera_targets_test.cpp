// The camera-target holders and ImageSetActiveFalse: the holders find their target by name only a
// moment after they start (the train is placed by then), keep the old one when nothing matches,
// and the free-look holder seats its camera on the target; ImageFalse hides its own object.
#include "cameras_fixture.h"
#include "game/cameras/camera_target.h"
#include "game/cameras/free_look_camera_target.h"
#include "game/cameras/image_set_active_false.h"

namespace cameras_test {
namespace {

using CameraTargetsTest = CamerasTest;

TEST_F(CameraTargetsTest, TheLookupWaitsForTheTrainAndFindsTheNamedChild) {
  struct Case {
    const char* what;
    const char* parent;
    const char* target;
    const char* found;  // name of the transform held afterwards; null: none
  };
  const Case cases[] = {
      {"child of the train", "Train", "CabinView", "CabinView"},
      {"a path below the train", "Train", "Body/RoofView", "RoofView"},
      {"the train itself", "Train", "", "Train"},
      {"no such child", "Train", "Missing", nullptr},
      {"no such parent", "Tram", "CabinView", nullptr},
      {"no names", "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraTarget& holder = GameObject::create("CamTarget").addComponent<CameraTarget>();
    holder.ParentTargetName = c.parent;
    holder.TargetName = c.target;
    seconds(0.1f);
    GameObject& train = GameObject::create("Train");  // placed by the level after the holder starts
    GameObject::create("CabinView", &train.transform());
    GameObject& body = GameObject::create("Body", &train.transform());
    GameObject::create("RoofView", &body.transform());
    EXPECT_FALSE(holder.CmTarget);
    seconds(0.25f);
    if (c.found) {
      ASSERT_TRUE(holder.CmTarget);
      EXPECT_EQ(holder.CmTarget->gameObject().name(), c.found);
    } else {
      EXPECT_FALSE(holder.CmTarget);
    }
    GameObject::destroy(holder.gameObject());
    GameObject::destroy(train);
    frame();
  }
}

TEST_F(CameraTargetsTest, FreeLookCameraRidesOnItsTargetAndKeepsItWhenTheNameStopsMatching) {
  GameObject& train = GameObject::create("Train");
  GameObject& seat = GameObject::create("LookPoint", &train.transform());
  seat.transform().setLocalPosition({0.0f, 2.0f, 1.0f});
  GameObject& cam = GameObject::create("FreeLookCam");
  cam.transform().setPosition({50.0f, 0.0f, 0.0f});
  FreeLookCameraTarget& holder = GameObject::create("FreeLookTarget").addComponent<FreeLookCameraTarget>();
  holder.ParentTargetName = "Train";
  holder.TargetName = "LookPoint";
  holder.cameraTransform = cam.transform();
  seconds(0.15f);
  EXPECT_FALSE(holder.CmFreeeLookTarget);
  seconds(0.1f);
  ASSERT_EQ(holder.CmFreeeLookTarget.get(), &seat.transform());
  train.transform().setPosition({10.0f, 0.0f, 0.0f});
  EXPECT_EQ(cam.transform().position(), (Vec3{10.0f, 2.0f, 1.0f}));

  holder.TargetName = "Gone";  // the lookup again, on re-enable, finds nothing
  holder.gameObject().setActive(false);
  holder.gameObject().setActive(true);
  seconds(0.3f);
  EXPECT_EQ(holder.CmFreeeLookTarget.get(), &seat.transform());
  EXPECT_EQ(cam.transform().parent(), &seat.transform());
}

TEST_F(CameraTargetsTest, ImageFalseHidesItsOwnObjectWhenTheSceneCallsIt) {
  GameObject& panel = GameObject::create("Panel");
  GameObject& image = GameObject::create("Hint", &panel.transform());
  image.addComponent<ImageSetActiveFalse>();
  frame();
  EXPECT_TRUE(image.sendMessage("ImageFalse"));
  EXPECT_FALSE(image.activeSelf());
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace cameras_test
