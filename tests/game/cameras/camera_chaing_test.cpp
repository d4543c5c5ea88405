// CameraChaing in a train scene as the train-mission scene would build it: three camera rigs, the
// interior and the two light groups. Which view shows, whether the interior and the lights follow
// (the lights only in the train mode), the click, and the outside views going off after start.
#include "cameras_fixture.h"
#include "game/cameras/camera_chaing.h"
#include "game/cameras/camera_switching.h"
#include "game/scenes/scene_ui.h"

namespace cameras_test {
namespace {

// The index of a rig is the number of its view: 0 is the interior, 1 and 2 are the outside
// cameras. All rigs, the interior and both light groups start active, so a test that needs another
// starting state sets it itself.
class CameraChaingTest : public CamerasTest {
 protected:
  AudioSource& click = clickSource();
  std::array<GameObject*, 3> rigs{&GameObject::create("InteriorCam"), &GameObject::create("OutsideCamA"),
                                  &GameObject::create("OutsideCamB")};
  GameObject& interior = GameObject::create("TrainInterior");
  GameObject& interiorLights = GameObject::create("InteriorLights");
  GameObject& exteriorLights = GameObject::create("ExteriorLights");

  // Runs no frame, so each test decides when start happens and measures the delay from there.
  CameraChaing& chaing() {
    CameraChaing& c = GameObject::create("Cameras").addComponent<CameraChaing>();
    for (int i = 0; i < 3; ++i) c.cameraTargets[i] = *rigs[i];
    c.setTrain(interior.transform(), interiorLights.transform(), exteriorLights.transform());
    return c;
  }
  std::array<bool, 3> views() const { return {rigs[0]->activeSelf(), rigs[1]->activeSelf(), rigs[2]->activeSelf()}; }
};

TEST_F(CameraChaingTest, ViewsInteriorAndLightsFollowTheButtonTheLightsOnlyInTheTrainMode) {
  struct Case {
    const char* what;
    int mode, num;
    std::array<bool, 3> views;
    bool interior, interiorLights, exteriorLights;
  };
  // Every case starts from outside view 2, interior hidden, both light groups on.
  const Case cases[] = {
      {"train, interior view", kTrainModeNo, 0, {true, false, false}, true, true, false},
      {"train, outside view 1", kTrainModeNo, 1, {false, true, false}, false, false, true},
      {"train, outside view 2", kTrainModeNo, 2, {false, false, true}, false, false, true},
      {"train, no such view", kTrainModeNo, 3, {false, false, true}, false, true, true},
      {"train, negative view", kTrainModeNo, -1, {false, false, true}, false, true, true},
      {"other mode, interior view", 0, 0, {true, false, false}, true, true, true},
      {"other mode, outside view 1", 2, 1, {false, true, false}, false, true, true},
      {"other mode, no such view", 0, 3, {false, false, true}, false, true, true},
  };
  CameraChaing& c = chaing();
  // A single frame, and no time passes in the loop, so the delayed switch-off of the outside views
  // cannot disturb the rows.
  frame();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    keys::Mode_no.set(k.mode);
    // Starting from view 2 makes a number out of range visible as no change at all. With both
    // light groups on, which no valid train view leaves behind, it also shows whether the lights
    // were touched. For view 1 in the train mode, rig 1 alone stays on, the interior and its
    // lights go off and the exterior lights stay on.
    for (int i = 0; i < 3; ++i) rigs[i]->setActive(i == 2);
    interior.setActive(false);
    interiorLights.setActive(true);
    exteriorLights.setActive(true);
    click.stop();
    c.CameraSwitching(k.num);
    EXPECT_TRUE(click.isPlaying()) << "every button clicks";
    EXPECT_EQ(views(), k.views);
    EXPECT_EQ(interior.activeSelf(), k.interior);
    EXPECT_EQ(interiorLights.activeSelf(), k.interiorLights);
    EXPECT_EQ(exteriorLights.activeSelf(), k.exteriorLights);
  }
}

// The two waits bracket the delay: nothing has changed after 0.25 s, and by 0.35 s both outside
// views are off. View 0 is not selected by this, it was simply never switched off.
TEST_F(CameraChaingTest, OutsideViewsGoOffShortlyAfterStartAndEachReEnable) {
  CameraChaing& c = chaing();
  seconds(0.25f);
  EXPECT_EQ(views(), (std::array<bool, 3>{true, true, true})) << "not at once";
  seconds(0.1f);
  EXPECT_EQ(views(), (std::array<bool, 3>{true, false, false}));

  // Leaves only view 1 on. The re-enable starts the delay again, which switches view 1 off and
  // turns nothing on in its place, so no view remains.
  c.CameraSwitching(1);
  c.gameObject().setActive(false);
  c.gameObject().setActive(true);
  seconds(0.35f);
  EXPECT_EQ(views(), (std::array<bool, 3>{false, false, false})) << "the re-enable switched view 1 off again";
}

// Covers two kinds of missing rig: slots 0 and 2 are never set, while slot 1 refers to an object
// that is then destroyed. setTrain is not called either.
TEST_F(CameraChaingTest, MissingRigsAndTrainObjectsAreSkipped) {
  keys::Mode_no.set(kTrainModeNo);
  CameraChaing& c = GameObject::create("Cameras").addComponent<CameraChaing>();
  c.cameraTargets[1] = *rigs[1];
  GameObject::destroy(*rigs[1]);
  // Longer than the start delay, so the delayed switch-off also meets the missing rigs.
  seconds(0.4f);
  for (int num : {0, 1, 2}) c.CameraSwitching(num);
  EXPECT_TRUE(click.isPlaying());
}

TEST_F(CameraChaingTest, TheViewButtonsSwitchTheirViewAndAreBigEnoughToTap) {
  keys::Mode_no.set(kTrainModeNo);
  CameraChaing& c = chaing();
  engine::Canvas& hud = ui::safeCanvas("TrainHud");
  GameObject& strip = buildCameraViewButtons(hud.transform(), c);
  EXPECT_TRUE(strip.getComponent<CameraSwitching>());
  frame();
  // In this order each press has to change the view, and the interior is entered from outside and
  // left again.
  for (int view : {2, 0, 1}) {
    SCOPED_TRACE(view);
    Transform* found = strip.transform().find(kCameraViewButtons[view]);
    ASSERT_TRUE(found);
    auto* button = found->gameObject().getComponent<engine::Button>();
    ASSERT_TRUE(button);
    EXPECT_GE(ui::rectOf(*button).rect().height(), 120.0f);
    // The click loops, so it is stopped to prove that this press started it.
    click.stop();
    button->onClick().invoke();
    EXPECT_TRUE(click.isPlaying());
    std::array<bool, 3> only{};
    only[view] = true;
    EXPECT_EQ(views(), only);
    EXPECT_EQ(exteriorLights.activeSelf(), view != 0);
  }
  // The strip hangs on the HUD, not on the component's object, so the buttons outlive the
  // component and can still be pressed.
  GameObject::destroy(c.gameObject());
  frame();
  GameObject* first = GameObject::find(kCameraViewButtons[0]);
  ASSERT_TRUE(first);
  first->getComponent<engine::Button>()->onClick().invoke();  // the views are gone: nothing happens
}

}  // namespace
}  // namespace cameras_test
