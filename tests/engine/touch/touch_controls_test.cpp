// The on-screen touch controls driven by fingers through Input and the UI event system, frame by
// frame: a stick, a look pad and a fire button on one canvas, as the gameplay HUD has them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch/touch_builders.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Feeds pointer events with finger ids into Input, runs engine frames and compares what Input's
// static getters return with the state of the stick, the pad and the button. Events take effect in
// the next frame, so the steps go feed, frame, check. The last test plays one script twice,
// through the touch controls and through Input's inject calls, and expects the same readings from
// both.
constexpr float kDt = 0.05f;
constexpr float kRange = 150.0f;  // half of the 300-unit stick
// These points follow from the layout in Hud: the 300-unit stick starts at (100, 100), so its
// centre is at 250, and the 160-unit button ends 100 from the right edge, at 1920 - 100 - 80 =
// 1740. Moving a control there means changing them here.
const Vec2 kStickCentre{250.0f, 250.0f};
const Vec2 kPadPoint{1200.0f, 600.0f};
const Vec2 kFirePoint{1740.0f, 180.0f};
constexpr int kStickFinger = 1, kPadFinger = 2, kFireFinger = 3;

/// The look axes are per-frame deltas, as an app binds them.
InputBindings lookAxes() { return {.axes = {{"Mouse X", {.delta = true}}, {"Mouse Y", {.delta = true}}}}; }

/// A 1920x1080 screen (canvas scale 1) with the stick at the bottom left, the look pad over the
/// right half and the fire button on top of the pad at the bottom right.
struct Hud {
  explicit Hud(Vec2 screen = {1920.0f, 1080.0f}) : ui(engine.addSystem<UiSystem>(engine, screen)) {
    input.setBindings(lookAxes());
    Canvas& canvas = createCanvas("HUD");
    stick = &createTouchJoystick("Stick", canvas.transform(), 2.0f * kRange);
    stick->getComponent<RectTransform>()->place({0, 0}, {100, 100}, Vec2(2.0f * kRange));
    pad = &createTouchLookPad("LookPad", canvas.transform(), {960, 1080});
    pad->getComponent<RectTransform>()->place({1, 0}, {0, 0}, {960, 1080});
    // Created after the pad it overlaps, so it lies on top and gets the touches that land on both.
    fire = &createTouchButton("FireButton", canvas.transform(), "Fire1", "FIRE");
    fire->getComponent<RectTransform>()->place({1, 0}, {-100, 100}, {160, 160});
  }
  void frame() { engine.runFrame(kDt); }
  const RectTransform& knob() const {
    // Relies on the joystick builder making the knob the stick's first child.
    return *stick->gameObject().transform().children()[0]->gameObject().getComponent<RectTransform>();
  }

  // Members are initialised in this order whatever the constructor lists: the engine must exist
  // before a system is added to it, and Input joins before the UI system.
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui;
  TouchJoystick* stick = nullptr;
  TouchLookPad* pad = nullptr;
  TouchButton* fire = nullptr;
};

class TouchControlsTest : public ::testing::Test {
 protected:
  void frame() { hud.frame(); }
  Input& input() { return hud.input; }
  Hud hud;
};

TEST_F(TouchControlsTest, ThreeFingersOnStickPadAndFireWorkAtOnce) {
  input().feedPointerDown(kStickFinger, kStickCentre + Vec2(kRange, 0));
  input().feedPointerDown(kPadFinger, kPadPoint);
  input().feedPointerDown(kFireFinger, kFirePoint);
  frame();
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_EQ(Input::getAxis("Fire1"), 1.0f);
  // A finger that has just landed has not moved yet, so it gives no look movement.
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);

  input().feedPointerMove(kPadFinger, kPadPoint + Vec2(50, -20));
  input().feedPointerMove(kStickFinger, kStickCentre + Vec2(0, kRange * 0.5f));
  frame();
  // The look axes give canvas units times the pad's sensitivity, 0.1 unless set: 50 becomes 5 and
  // -20 becomes -2.
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2.0f);
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  // The finger is at 75 of 150, which is 0.5. What lies past the dead zone of 0.15 is stretched
  // over the full range, so the value starts from 0 there and still reaches 1 at the rim.
  EXPECT_NEAR(Input::getAxisRaw("Vertical"), (0.5f - 0.15f) / 0.85f, 1e-5f);
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButtonDown("Fire1"));

  frame();
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "a resting finger does not look";
  EXPECT_TRUE(Input::getButton("Fire1"));

  input().feedPointerUp(kFireFinger, kFirePoint);
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_TRUE(hud.stick->held()) << "lifting one finger leaves the others alone";
  EXPECT_TRUE(hud.pad->held());

  input().feedPointerUp(kStickFinger, kStickCentre);
  input().feedPointerUp(kPadFinger, kPadPoint);
  frame();
  EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
  EXPECT_EQ(hud.knob().anchoredPosition(), Vec2(0.0f)) << "the knob returns to the centre";
}

TEST_F(TouchControlsTest, StickValueHasADeadZoneAndStaysInsideTheUnitCircle) {
  struct Case {
    Vec2 offset;
    Vec2 value;
    Vec2 knob;
  };
  // The finger's offset is shortened along its own direction, so at 45 degrees the knob stops at
  // 150 / sqrt(2), about 106, on both axes. Clamping each axis separately would let it reach 150
  // on both.
  const float diag = kRange / std::sqrt(2.0f);
  const Case cases[] = {
      {{20, 0}, {0, 0}, {20, 0}},                 // inside the dead zone (0.15 of 150 = 22.5)
      {{kRange, 0}, {1, 0}, {kRange, 0}},         // the edge of the range is full
      {{2 * kRange, 0}, {1, 0}, {kRange, 0}},     // beyond it: clamped, the knob stops at the rim
      {{0, -kRange * 0.5f}, {0, -0.41176f}, {0, -kRange * 0.5f}},
      {{2 * kRange, 2 * kRange}, {0.70711f, 0.70711f}, {diag, diag}},
  };
  // The finger goes down once and then only moves, so the cases run as a single drag and each
  // starts from where the last one ended.
  input().feedPointerDown(kStickFinger, kStickCentre);
  frame();
  for (const Case& c : cases) {
    input().feedPointerMove(kStickFinger, kStickCentre + c.offset);
    frame();
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), c.value.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(Input::getAxisRaw("Vertical"), c.value.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(hud.knob().anchoredPosition().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(hud.knob().anchoredPosition().y, c.knob.y, 1e-3f);
  }

  input().feedPointerDown(9, kStickCentre + Vec2(-kRange, 0));  // a second finger on the held stick
  frame();
  EXPECT_NEAR(Input::getAxisRaw("Horizontal"), 0.70711f, 1e-4f) << "the stick stays with its first finger";
  input().feedPointerUp(kStickFinger, kStickCentre);
  frame();
  input().feedPointerMove(9, kStickCentre + Vec2(kRange, 0));
  frame();
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f) << "a finger that was ignored does not take over";
}

TEST_F(TouchControlsTest, AFingerThatSlidesOffKeepsItsControlUntilItLifts) {
  input().feedPointerDown(kFireFinger, kFirePoint);
  input().feedPointerDown(kStickFinger, kStickCentre);
  frame();
  input().feedPointerMove(kFireFinger, {900, 900});      // far off the button, over nothing of it
  // The look pad begins at x = 960, so this point is on it. For the stick it is 750 to the right
  // of the centre, which clamps to 1.
  input().feedPointerMove(kStickFinger, {1000, 250});    // across the screen, onto the look pad
  frame();
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "the stick's finger does not look";
  input().feedPointerUp(kFireFinger, {900, 900});
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_FALSE(hud.fire->pressed());
}

TEST_F(TouchControlsTest, ADisabledControlLetsGoAndIgnoresTheFingerItHad) {
  Graphic* face = hud.fire->getComponent<Graphic>();
  input().feedPointerDown(kFireFinger, kFirePoint);
  input().feedPointerDown(kStickFinger, kStickCentre + Vec2(kRange, 0));
  frame();
  EXPECT_NE(face->tint(), Vec4(1.0f)) << "a held button is tinted";
  // The two controls go away differently: fire has only its component disabled, while the stick's
  // whole object is switched off. Both must let go within the next frame.
  hud.fire->setEnabled(false);  // the game hides fire while the head-shot camera runs
  hud.stick->gameObject().setActive(false);
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(face->tint(), Vec4(1.0f));
  hud.fire->setEnabled(true);
  hud.stick->gameObject().setActive(true);
  // The fingers have stayed down all along; a control that comes back waits for a new press.
  frame();
  EXPECT_FALSE(Input::getButton("Fire1")) << "the old finger does not press it again";
  input().feedPointerUp(kFireFinger, kFirePoint);
  frame();
  // The button already reported its release when it was disabled, so the real lift must not report
  // a second one.
  EXPECT_FALSE(Input::getButtonUp("Fire1"));
}

TEST(TouchLookPadScale, LookFollowsCanvasUnitsSoEveryScreenFeelsTheSame) {
  Hud big({3840.0f, 2160.0f});  // canvas scale 2
  // The two axes get different sensitivities, so mixing them up would show in the results.
  big.pad->setSensitivity({0.2f, 0.1f});
  big.input.feedPointerDown(kPadFinger, kPadPoint * 2.0f);
  big.frame();
  big.input.feedPointerMove(kPadFinger, kPadPoint * 2.0f + Vec2(100, 40));
  big.frame();
  // 100 pixels at scale 2 are 50 canvas units, times 0.2 gives 10; vertically, 40 pixels are 20
  // units, times 0.1 gives 2.
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 10.0f);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 2.0f);
  // The lift comes 20 pixels further on with no move event before it: 10 units times 0.2 gives the
  // 2 expected below.
  big.input.feedPointerUp(kPadFinger, kPadPoint * 2.0f + Vec2(120, 40));
  big.frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f) << "the last stretch before the lift counts";
  big.frame();
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

/// What the game reads in one frame.
struct Reads {
  float horizontal, horizontalRaw, fireAxis, lookX;
  bool fire, fireDown, fireUp;
  // Compares the floats exactly, so both ways of driving the input must arrive at the same values,
  // not just close ones.
  bool operator==(const Reads&) const = default;
};

// Lets GoogleTest print the readings of a failed comparison by name instead of as raw bytes. It is
// found through the type's namespace, so it has to stay beside Reads.
std::ostream& operator<<(std::ostream& os, const Reads& r) {
  return os << "{H " << r.horizontal << " raw " << r.horizontalRaw << " fireAxis " << r.fireAxis << " lookX "
            << r.lookX << " fire " << r.fire << r.fireDown << r.fireUp << "}";
}

Reads readAll() {
  return {Input::getAxis("Horizontal"), Input::getAxisRaw("Horizontal"), Input::getAxis("Fire1"),
          Input::getAxis("Mouse X"),    Input::getButton("Fire1"),       Input::getButtonDown("Fire1"),
          Input::getButtonUp("Fire1")};
}

/// What the player means in one frame.
struct Intent {
  int stick;    // -1 left, 0 no finger, 1 right
  bool fire;
  float swipe;  // look pad movement this frame, canvas units
};

TEST(TouchAndInjection, InjectionDrivesAxesAndButtonsExactlyAsTheTouchControlsDo) {
  // Covers the changes that matter: the stick swings from right to left without lifting, fire is
  // held for three frames and later tapped for one, and the swipes go both ways with pauses
  // between them.
  const std::vector<Intent> script = {
      {0, false, 0}, {1, false, 0},  {1, true, 30}, {1, true, 0},  {-1, true, -10},
      {0, false, 0}, {0, false, 20}, {0, true, 0},  {0, false, 0}, {0, false, 0},
  };

  std::vector<Reads> byTouch;
  {
    // The block ends this engine before the next one is made, because readAll goes through static
    // getters and should have just one Input to answer it.
    Hud hud;
    hud.input.feedPointerDown(kPadFinger, kPadPoint);  // the look thumb rests on the pad throughout
    Vec2 padAt = kPadPoint;
    bool stickDown = false, fireDown = false;
    for (const Intent& in : script) {
      // The script gives a state for each frame while touch is made of events, so stickDown and
      // fireDown remember the last frame to choose between down, move and up.
      if (in.stick != 0) {
        const Vec2 at = kStickCentre + Vec2(kRange * static_cast<float>(in.stick), 0);
        if (stickDown) hud.input.feedPointerMove(kStickFinger, at);
        else hud.input.feedPointerDown(kStickFinger, at);
      } else if (stickDown) {
        hud.input.feedPointerUp(kStickFinger, kStickCentre);
      }
      stickDown = in.stick != 0;
      if (in.fire && !fireDown) hud.input.feedPointerDown(kFireFinger, kFirePoint);
      if (!in.fire && fireDown) hud.input.feedPointerUp(kFireFinger, kFirePoint);
      fireDown = in.fire;
      // Swipes are steps but pointer events carry positions, so the steps are added up.
      padAt.x += in.swipe;
      hud.input.feedPointerMove(kPadFinger, padAt);
      hud.frame();
      byTouch.push_back(readAll());
    }
  }

  std::vector<Reads> byInjection;
  {
    Engine engine;
    Input& input = engine.addSystem<Input>();
    input.setBindings(lookAxes());
    for (const Intent& in : script) {
      input.injectAxis("Horizontal", static_cast<float>(in.stick));
      input.injectButton("Fire1", in.fire);
      // Injection bypasses the pad, so its default sensitivity of 0.1 is applied here: a swipe of
      // 30 reads as 3 either way.
      input.injectAxis("Mouse X", in.swipe * 0.1f);
      engine.runFrame(kDt);
      byInjection.push_back(readAll());
    }
  }
  EXPECT_EQ(byTouch, byInjection);
  // Two runs that both missed the presses would compare equal, so this makes sure that the script
  // really produced its press and release edges.
  EXPECT_TRUE(byTouch[2].fireDown && byTouch[5].fireUp && byTouch[7].fireDown && byTouch[8].fireUp);
}

}  // namespace
