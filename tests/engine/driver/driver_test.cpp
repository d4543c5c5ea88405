// The scripted driver against a small hand-built UI: taps through the event system, waits on both
// clocks, holds and axes as Input reports them, checks of labels and preferences, resizing the
// screen and setting its safe area, and the messages of failed steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/driver/driver.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Records what Input reports each frame, as game code would read it.
class InputProbe : public Component {
 public:
  // Runs in each update with no check for emptiness, and calling an empty std::function throws
  // std::bad_function_call, so assign it before the first frame; pass an empty lambda when nothing
  // is to be recorded.
  std::function<void()> onUpdate;
  void update() override { onUpdate(); }
};

// An engine with Input and UI, a canvas "HUD" with a label, and a panel holding two buttons.
struct Rig {
  // Each addButton call wires its button to the label, but listeners run only on a click, so the
  // label reads "Ready" until the first one. Tests use that text as proof that nothing was
  // clicked.
  Rig() {
    engine.addSystem<Input>();
    ui = &engine.addSystem<UiSystem>(engine);
    GameObject& canvas = GameObject::create("HUD");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretchToParent();
    label = &addWidget(canvas, "Label", {0.5f, 0.9f}).addComponent<Text>();
    label->setText("Ready");
    panel = &addWidget(canvas, "Panel", {0.5f, 0.5f}, {800, 600});
    button = &addButton(*panel, "Btn", {0.25f, 0.5f});
    locked = &addButton(*panel, "Locked", {0.75f, 0.5f});
    locked->setInteractable(false);
  }

  // Creates the object as a child of parent and places it by anchor with a zero offset, so anchors
  // are fractions of the parent: {0.25, 0.5} in the 800 wide panel lies 200 units from its left
  // edge.
  GameObject& addWidget(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size = {300, 100}) {
    GameObject& o = GameObject::create(name, &parent.transform());
    o.addComponent<RectTransform>().place(anchor, {0, 0}, size);
    return o;
  }

  Button& addButton(GameObject& parent, const std::string& name, Vec2 anchor) {
    GameObject& o = addWidget(parent, name, anchor);
    o.addComponent<UiImage>();
    Button& b = o.addComponent<Button>();
    // The name is captured by value because the parameter is a reference that may be gone when the
    // click comes. The counter is shared by all buttons of the rig, so the number in the label is
    // the total of clicks, not that of one button: the second click on Btn writes "Btn 2".
    b.onClick().addListener([this, name] { label->setText(name + " " + std::to_string(++clicks)); });
    return b;
  }

  // Plays a script to its end, or fails it after `maxFrames`; returns the failure ("" when passed).
  std::string play(const std::string& text, int maxFrames = 500, DriverHooks hooks = {}) {
    // The script is named "flow", which is why the expected failures start with "flow:" and a line
    // number.
    auto parsed = parseScript(text, "flow");
    // A script that does not parse returns before a driver is added, so driver and frames still
    // hold the values of the previous play. The "parse: " prefix tells this apart from a step that
    // failed.
    if (auto* e = std::get_if<ScriptError>(&parsed)) return "parse: " + e->message;
    // Each play adds a new driver and points the member at it, so driver-> in a test refers to the
    // latest script. The engine, its clock, the time scale and the click count carry over from one
    // play to the next.
    driver = &engine.addSystem<ScriptDriver>(engine, std::get<Script>(std::move(parsed)), hooks);
    // The member frames is the loop counter, so after play it holds the number of frames run. At
    // 0.02 s each, the default limit of 500 frames is 10 s of real time.
    for (frames = 0; frames < maxFrames && !driver->done(); ++frames) engine.runFrame(0.02f);
    // Called whether or not the script ended. Tests expect "" from scripts that passed, so this
    // must leave a finished result as it is; for a script still running it makes the current step
    // fail with "out of frames".
    driver->abandon("out of frames");
    return driver->failure();
  }

  InputProbe& probe(std::function<void()> f) {
    InputProbe& p = GameObject::create("Probe").addComponent<InputProbe>();
    // The callback is set before any further frame can run, as InputProbe::update requires.
    p.onUpdate = std::move(f);
    return p;
  }

  // The fixed step equals the 0.02 s that play passes to runFrame; the frame counts in the tests
  // are worked out from that number.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
  // The pointers from here to driver do not own anything: they refer to objects, components and
  // systems made through the engine, and are valid only while those exist.
  UiSystem* ui = nullptr;
  Text* label = nullptr;
  GameObject* panel = nullptr;
  Button* button = nullptr;
  Button* locked = nullptr;
  ScriptDriver* driver = nullptr;
  int clicks = 0;
  int frames = 0;
};

// Inheriting Rig lets the tests use its members directly. GoogleTest constructs a fresh fixture
// for each test, so clicks, preferences and time scale do not leak between tests.
class DriverTest : public ::testing::Test, public Rig {};

TEST_F(DriverTest, TapGoesThroughTheEventSystem) {
  // Both paths name the same button. Frame 1 passes before the first tap takes effect; that tap
  // uses frames 2 and 3, its text check passes at once, and the second tap uses frames 4 and 5,
  // which gives the 5 frames below.
  EXPECT_EQ(play("tap Btn\nexpect-text Label \"Btn 1\"\ntap Panel/Btn\nexpect-text-contains Label 2"), "");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(frames, 5) << "each tap: down in one frame, up with the click in the next";
}

TEST_F(DriverTest, PressHoldsAFingerOnTheElementUntilLifted) {
  // A press without a duration returns at once and leaves the finger down, so the label still
  // reads "Ready" after the wait of five frames. A press with a duration lifts by itself, so the
  // second click needs no lift step.
  EXPECT_EQ(play("press Btn\nwait 0.1s\nexpect-text Label Ready\nlift Btn\nexpect-text Label \"Btn 1\"\n"
                 "press Btn 0.1s\nexpect-text Label \"Btn 2\""),
            "")
      << "the click comes with the release, as for a finger";
  EXPECT_EQ(play("lift Btn"), "flow:1: lift Btn: Btn is not pressed");
  EXPECT_EQ(play("press Btn\npress Btn"), "flow:2: press Btn: Btn is already pressed");
  EXPECT_EQ(play("press Nope 1s"), "flow:1: press Nope 1s: no object named Nope");
}

// Where the pointers that reach it went down, moved and came up.
class DragProbe : public Component, public PointerHandler {
 public:
  // The start value (-1, -1) differs from the positions the test expects, so a handler that was
  // not called shows up as a mismatch.
  Vec2 down{-1.0f}, last{-1.0f}, up{-1.0f};
  int drags = 0;
  void onPointerDown(const PointerEventData& e) override { down = e.position; }
  // Keeps only the latest position but counts the calls, so a test can check both where the drag
  // ended and that it was made of several moves.
  void onDrag(const PointerEventData& e) override {
    last = e.position;
    ++drags;
  }
  void onPointerUp(const PointerEventData& e) override { up = e.position; }
};

TEST_F(DriverTest, DragMovesAFingerFromTheElementsCentreByTheOffsetAndLiftsIt) {
  // The probe sits on the same object as the Button, and both receive the pointer: the probe
  // records positions while the label shows whether a click came of it.
  DragProbe& probe = button->gameObject().addComponent<DragProbe>();
  const Vec2 centre = *ui->screenCentre(button->gameObject());
  EXPECT_EQ(play("drag Btn 120,-40\nexpect-text Label Ready"), "") << "lifted away from the button: no click";
  EXPECT_EQ(probe.down, centre);
  EXPECT_EQ(probe.up, centre + Vec2(120, -40));
  EXPECT_EQ(probe.last, centre + Vec2(120, -40));
  // A lower bound, so the exact number of moves can change without breaking the test.
  EXPECT_GE(probe.drags, 5) << "it moves over several frames, as a finger does";
  engine.setTimeScale(0.0f);  // paused: the frame-counted drag still ends
  // With a zero offset the finger comes up where it went down, so this does count as a click. It
  // is "Btn 1" because the earlier drag added none.
  EXPECT_EQ(play("drag Btn 0,0\nexpect-text Label \"Btn 1\""), "");
  EXPECT_EQ(play("drag Nope 1,1"), "flow:1: drag Nope 1,1: no object named Nope");
}

TEST_F(DriverTest, TapOnLockedHiddenOrMissingButtons) {
  struct Case {
    std::string script;
    // May be left empty, which means the rig is used as built; the loop tests it before calling.
    std::function<void(Rig&)> arrange;
    std::string failure;  // "" = the step passes
  };
  const std::vector<Case> cases = {
      {"tap Locked", {}, ""},
      {"tap Btn", [](Rig& t) { t.button->gameObject().setActive(false); }, "flow:1: tap Btn: Btn is hidden"},
      {"tap Btn", [](Rig& t) { t.panel->setActive(false); }, "flow:1: tap Btn: Btn is hidden"},
      {"\ntap Nope", {}, "flow:2: tap Nope: no object named Nope"},
      {"tap Probe", [](Rig& t) { t.probe([] {}); }, "flow:1: tap Probe: Probe is not a UI element"},
  };
  for (const Case& c : cases) {
    // A new rig for each case, because arrange changes the scene and the checks below need zero
    // clicks and the label "Ready".
    Rig t;
    if (c.arrange) c.arrange(t);
    EXPECT_EQ(t.play(c.script), c.failure) << c.script;
    EXPECT_EQ(t.clicks, 0) << c.script;
    EXPECT_EQ(t.label->text(), "Ready") << c.script;
  }
}

TEST_F(DriverTest, WaitsCountGameOrRealTime) {
  // A wait begins at the end of the first frame, so N frames of waiting take N + 1 frames.
  EXPECT_EQ(play("wait 1s"), "");
  // 1 s / 0.02 s = 50 frames of waiting, plus the first one.
  EXPECT_EQ(frames, 51);
  // Stays in force for the rest of the test. The two real-time waits must still end on schedule,
  // while the last wait, on game time, cannot.
  engine.setTimeScale(0.0f);
  EXPECT_EQ(play("wait 1rs"), "");
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(play("wait-real 0.5s"), "");
  // 0.5 s / 0.02 s = 25 frames, plus the first. wait-real with "s" counts the same clock as wait
  // with "rs".
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(play("wait 0.1s", 200), "flow:1: wait 0.1s: out of frames") << "game time stands still";
}

TEST_F(DriverTest, HoldAndAxisReachInputForTheirDuration) {
  std::vector<std::string> seen;
  probe([&] {
    // One two-character entry per frame: the button first, then the axis.
    seen.push_back(std::string(Input::getButton("Fire1") ? "F" : "-") +
                   (Input::getAxisRaw("Horizontal") > 0.5f ? "H" : "-"));
  });
  // A hold or axis step with a duration keeps the script waiting until it ends, so F and H do not
  // overlap: 0.06 s gives three frames of F, 0.04 s two of H. Without a duration, hold returns at
  // once and lasts until release, here the two frames of the wait. One idle frame at the start and
  // two at the end make ten entries.
  EXPECT_EQ(play("hold Fire1 0.06s\naxis Horizontal 1 0.04s\nhold Fire1\nwait 0.04s\nrelease Fire1\nwait 0.04s"), "");
  // Frame 1 runs before the first step; each step's feed shows from the frame after it.
  const std::vector<std::string> want = {"--", "F-", "F-", "F-", "-H", "-H", "F-", "F-", "--", "--"};
  EXPECT_EQ(seen, want);
}

TEST_F(DriverTest, BackIsPressedForOneFrame) {
  int downs = 0, held = 0;
  probe([&] {
    // The bools are added as 0 or 1, so each total is a number of frames.
    downs += Input::backPressed();
    held += Input::getKey(Key::Escape);
  });
  // The wait adds five frames, in which a key that stayed down would push held above 1.
  EXPECT_EQ(play("back\nwait 0.1s"), "");
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(held, 1);
}

TEST_F(DriverTest, PadStepsFailWithoutPadInput) {
  // Only some failure is required; its wording is left open.
  EXPECT_NE(play("pad A"), "") << "no Gamepads: the step fails";
}

TEST(DriverPadTest, PadButtonsForAFrameOrADurationAndAxesUntilCleared) {
  // Builds its own engine instead of using the rig, because pad steps need a Gamepads system and
  // Rig has none.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
  Gamepads& pads = engine.addSystem<Gamepads>();
  engine.addSystem<Input>();
  std::string seen;
  GameObject::create("Probe").addComponent<InputProbe>().onUpdate = [&] {
    // Adds two characters per frame, the button and then the stick. A is tested first, so it would
    // hide Start if both were down.
    seen += pads.button(PadButton::A) ? "A" : pads.button(PadButton::Start) ? "S" : "-";
    seen += pads.axis(PadAxis::LeftY) > 0.5f ? "Y" : "-";
  };
  auto parsed = parseScript("pad A\npad Start 0.04s\npad-axis LeftY 1\nwait 0.04s\npad-axis LeftY 0\nwait 0.04s");
  // Stops the test here if parsing failed; std::get below would throw on a ScriptError.
  ASSERT_TRUE(std::holds_alternative<Script>(parsed));
  ScriptDriver& driver = engine.addSystem<ScriptDriver>(engine, std::get<Script>(std::move(parsed)));
  for (int i = 0; i < 50 && !driver.done(); ++i) engine.runFrame(0.02f);
  EXPECT_EQ(driver.failure(), "");
  // Read it in pairs, one per frame: idle, A, let go, Start twice, let go, the stick up twice,
  // cleared twice. The string also pins the length of the run at ten frames, which failure() alone
  // would not show if the loop hit its limit.
  EXPECT_EQ(seen, "--A---S-S----Y-Y----") << "one frame of A, two of Start, each then let go a frame; the axis until cleared";
}

TEST_F(DriverTest, WaitForObjectsWithATimeLimit) {
  GameObject& revive = GameObject::create("RevivePanel", &panel->transform());
  revive.setActive(false);
  Ref<GameObject> r = revive;
  // Starts with an empty callback so that onUpdate is callable at any time; the real one replaces
  // it before the first frame.
  InputProbe& p = probe([] {});
  p.onUpdate = [&, r] {
    // Shows the panel at 0.5 s of game time, inside the 1 s limit of the first wait. The condition
    // stays true afterwards, so the object is switched on again in each later frame.
    if (r && engine.clock().time >= 0.5) r->setActive(true);
  };
  EXPECT_EQ(play("wait-active RevivePanel 1s"), "");
  EXPECT_EQ(play("wait-inactive Label 0.2s"), "flow:1: wait-inactive Label 0.2s: Label is still active after 0.2s of game time");
  // An object that does not exist is reported as missing, not as hidden, and the message names the
  // clock that the duration was given in.
  EXPECT_EQ(play("wait-active Ghost 0.1rs"), "flow:1: wait-active Ghost 0.1rs: Ghost is missing after 0.1s of real time");
  panel->setActive(false);
  EXPECT_EQ(play("wait-inactive Btn 1s\nwait-active Btn 0.1s"), "flow:2: wait-active Btn 0.1s: Btn is still hidden after 0.1s of game time");
}

TEST_F(DriverTest, ChecksOfLabelsAndPreferences) {
  engine.prefs().setInt("TotalCash", 700);
  engine.prefs().setFloat("Volume", 0.25f);
  engine.prefs().setString("Name", "Ann");
  // A preference that was not stored compares as 0, so "expect-pref Missing 0" passes. When such a
  // check fails, the message adds "(not stored)", as the Coins case below shows.
  EXPECT_EQ(play("expect-pref TotalCash 700\nexpect-pref Volume 0.25\nexpect-pref Name \"Ann\"\n"
                 "expect-pref Missing 0\nexpect-text Label Ready\nexpect-text-contains Label ead"),
            "");
  struct Case {
    std::string step;
    std::string problem;
  };
  // "Read" against "Ready" shows that expect-text compares the whole text, not a prefix. Problems
  // quote strings but not numbers, and Btn fails because it carries no text itself.
  const std::vector<Case> cases = {
      {"expect-pref TotalCash 800", "TotalCash is 700"},
      {"expect-pref Volume 0.5", "Volume is 0.25"},
      {"expect-pref Name \"Bob\"", "Name is \"Ann\""},
      {"expect-pref Coins 5", "Coins is 0 (not stored)"},
      {"expect-text Label \"Read\"", "text is \"Ready\""},
      {"expect-text-contains Label \"Go\"", "text is \"Ready\""},
      {"expect-text Btn \"x\"", "Btn has no text"},
  };
  for (const Case& c : cases) EXPECT_EQ(play(c.step), "flow:1: " + c.step + ": " + c.problem);
  label->gameObject().setActive(false);
  // The text would match, so the failure can only come from the label being hidden.
  EXPECT_EQ(play("expect-text Label Ready"), "flow:1: expect-text Label Ready: Label is hidden");
}

TEST_F(DriverTest, ScreenshotsNeedARenderer) {
  EXPECT_EQ(play("screenshot a.png"), "flow:1: screenshot a.png: no renderer in this run (headless)");
  std::vector<std::string> asked;
  // The hook reports its result as text: empty for success, otherwise the problem, which the
  // driver puts after the step in its failure message.
  DriverHooks hooks{[&](const std::string& path) {
    asked.push_back(path);
    return path == "bad.png" ? std::string("cannot write bad.png") : std::string();
  }};
  EXPECT_EQ(play("screenshot out/a.png\nscreenshot bad.png", 10, hooks), "flow:2: screenshot bad.png: cannot write bad.png");
  // The paths arrive as written in the script and in its order, one call per step.
  EXPECT_EQ(asked, (std::vector<std::string>{"out/a.png", "bad.png"}));
}

TEST_F(DriverTest, WindowAndSafeAreaStepsChangeTheScreenTheUiLaysOutOn) {
  EXPECT_EQ(play("window 1680x720"), "flow:1: window 1680x720: no platform in this run: the screen size is fixed");

  // Added only now, because the check above needs an engine without a platform.
  Platform& platform = engine.addSystem<Platform>();  // headless: a virtual screen
  GameObject& hud = *findObjectByPath(engine, "HUD");
  hud.addComponent<SafeArea>();
  Button& corner = addButton(hud, "Corner", {0.0f, 0.0f});  // flush with the bottom-left corner
  // Insets are left, top, right, bottom. A value such as 0.05 is a fraction of the screen: 0.05 *
  // 2520 = 126 on the right. The tap comes after both changes, so it must find the button at its
  // new place.
  EXPECT_EQ(play("window 2520x1080\nsafe-area 132,0,0.05,40\ntap Corner\nexpect-text Label \"Corner 1\""), "");
  EXPECT_EQ(platform.screenWidth(), 2520);
  EXPECT_EQ(platform.screenHeight(), 1080);
  EXPECT_EQ(ui->screenSize(), Vec2(2520, 1080)) << "the UI lays out on the new screen at once";
  const Rect safe = ui->safeRect();
  // Y runs upwards: min takes the left and bottom insets, max the right and top ones, and the top
  // inset is 0.
  EXPECT_EQ(safe.min, Vec2(132, 40));
  EXPECT_EQ(safe.max, Vec2(2520 - 126, 1080));
  EXPECT_EQ(corner.getComponent<RectTransform>()->screenRect().min, safe.min) << "moved in by the inset";
}

TEST_F(DriverTest, FocusStepsActOutTheAppLosingAndRegainingFocus) {
  EXPECT_EQ(play("focus lost"), "flow:1: focus lost: no platform in this run: nothing has focus to lose");

  Platform& platform = engine.addSystem<Platform>();
  std::vector<bool> heard;
  platform.addFocusListener([&](bool f) { heard.push_back(f); });
  EXPECT_EQ(play("focus lost\nwait 0.1s\nfocus gained"), "");
  // One call per change, in order; the wait between the two steps adds none.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(platform.focused());
}

TEST_F(DriverTest, QuitEndsTheScriptAndLaterStepsDoNotRun) {
  // "tap Nope" would fail if it ran, so an empty result shows that the script stopped at quit.
  EXPECT_EQ(play("wait 0.1s\nquit\ntap Nope"), "");
  EXPECT_TRUE(driver->quitRequested());
  EXPECT_EQ(driver->status(), DriverStatus::Passed);
  // The wait takes 1 + 0.1 / 0.02 = 6 frames and quit adds none.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(play("wait 0.02s"), "");
  EXPECT_FALSE(driver->quitRequested()) << "running out of steps is no quit";
}

TEST_F(DriverTest, PathsNameTheTailOfAParentChain) {
  GameObject& other = GameObject::create("Other");
  // A second object named "Btn" outside the HUD, so that a bare name is ambiguous and a parent is
  // needed to choose.
  GameObject& twin = GameObject::create("Btn", &other.transform());
  EXPECT_EQ(findObjectByPath(engine, "Panel/Btn"), &button->gameObject());
  EXPECT_EQ(findObjectByPath(engine, "HUD/Panel/Btn"), &button->gameObject());
  EXPECT_EQ(findObjectByPath(engine, "Other/Btn"), &twin);
  // Each part of a path must be the direct parent of the next. Panel lies between HUD and Btn, so
  // leaving it out finds nothing.
  EXPECT_EQ(findObjectByPath(engine, "HUD/Btn"), nullptr);
  button->gameObject().setActive(false);
  EXPECT_EQ(findObjectByPath(engine, "Btn"), &twin) << "an active object wins";
  twin.setActive(false);
  EXPECT_EQ(findObjectByPath(engine, "Btn"), &button->gameObject()) << "then the first hidden one";
}

}  // namespace
