// Input: edges, easing, key and mouse bindings, pointer phases and touch-control sources, frame by
// frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// Each test presses keys, buttons, pointers or axes on an Input system, runs the engine one frame
// at a time and reads the outcome through Input's static getters. What is fed before a frame is
// only seen by readers once that frame has run, so the usual order is feed, frame, read. Input
// keeps its state between frames, so tables that loop over several cases release what they pressed
// before the next case starts. The last test, and the ones without bindings, build their own
// Engine to show what the getters give when a part of the setup is absent.
constexpr float kDt = 0.1f;

using Side = InputBindings::Side;

/// Bindings as an app would hand them over: keys that ease in an axis, look axes moved by the mouse.
InputBindings testBindings() {
  // Horizontal moves by 3 per second in both directions, which is 0.3 in one frame of kDt; the two
  // mouse axes are deltas and so are neither eased nor clamped. Crouch has two keys, and
  // Horizontal has two on each side, so that shared targets are covered.
  return {.axes = {{"Horizontal", {.sensitivity = 3.0f, .gravity = 3.0f, .snap = true}},
                   {"Mouse X", {.delta = true}},
                   {"Mouse Y", {.delta = true}}},
          .keyButtons = {{Key::G, "ThrowGrenade"}, {Key::Space, "Jump"}, {Key::C, "Crouch"}, {Key::LeftCtrl, "Crouch"}},
          .keyAxes = {{Key::D, "Horizontal"}, {Key::Right, "Horizontal"},
                      {Key::A, "Horizontal", Side::Negative}, {Key::Left, "Horizontal", Side::Negative}},
          .mouseButtons = {{MouseButton::Left, "Fire1"}, {MouseButton::Right, "Zoom"}},
          .mouseXAxis = "Mouse X",
          .mouseYAxis = "Mouse Y"};
}

class InputTest : public ::testing::Test {
 protected:
  // The bindings are set in the constructor body because `input` exists only after the member
  // initialisers below have run.
  InputTest() { input.setBindings(testBindings()); }
  void frame() { engine.runFrame(kDt); }

  // Must stay declared before `input`, whose initialiser calls into it.
  Engine engine;
  Input& input = engine.addSystem<Input>();
};

/// What a reader sees of one button in one frame.
struct ButtonRead {
  bool held, down, up;
  float axis;
  // Comparing the axis exactly is fine here, because the expected values are plain 0 and 1.
  bool operator==(const ButtonRead&) const = default;
};

// gtest picks this up to print both sides when a comparison of two reads fails.
std::ostream& operator<<(std::ostream& os, const ButtonRead& r) {
  return os << "{held " << r.held << " down " << r.down << " up " << r.up << " axis " << r.axis << "}";
}

// The same name is read as a button and as an axis, since a held button also drives an axis of its
// own name. The raw axis is taken so that easing cannot blur the result.
ButtonRead readButton(std::string_view name) {
  return {Input::getButton(name), Input::getButtonDown(name), Input::getButtonUp(name), Input::getAxisRaw(name)};
}

// A way of pressing a button: called before every frame with whether it should be held then.
struct PressWay {
  const char* what;
  const char* button;
  // Called every frame, also when nothing changed, so feeding the same state again must not
  // produce a second edge.
  std::function<void(Input&, bool)> set;
};

// Each way uses a button of its own, so one row cannot disturb the next. Reload and Aim appear in
// no binding: injected and fed buttons work by name alone. The fed row does nothing when the
// button should be up, because a feed lasts one frame and its absence is the release.
const std::vector<PressWay> kPressWays = {
    {"injected", "Reload", [](Input& in, bool held) { in.injectButton("Reload", held); }},
    {"fed every frame", "Aim", [](Input& in, bool held) { if (held) in.feedButton("Aim", true); }},
    {"key Space", "Jump", [](Input& in, bool held) { in.feedKey(Key::Space, held); }},
    {"key LeftCtrl", "Crouch", [](Input& in, bool held) { in.feedKey(Key::LeftCtrl, held); }},
    {"right mouse", "Zoom", [](Input& in, bool held) { in.feedMouseButton(MouseButton::Right, held); }},
    {"locked left mouse", "Fire1",
     [](Input& in, bool held) {
       // The lock has to be in place before the press, since that is when pointer 0 is taken
       // either as a pointer or as the left mouse button.
       in.setCursorLocked(true);
       if (held) in.feedPointerDown(0, {10, 10});
       else in.feedPointerUp(0, {10, 10});
     }},
};

TEST_F(InputTest, EveryWayOfPressingGivesOneFrameEdgesAndAnAxisOfOne) {
  // Starting with false also sends a release that had no press. The expected edges are down in
  // frames 1 and 6 and up in frames 4 and 7; frame 6 is a press that lasts a single frame.
  const std::vector<bool> pattern = {false, true, true, true, false, false, true, false};
  for (const PressWay& way : kPressWays) {
    SCOPED_TRACE(way.what);
    bool was = false;
    for (size_t f = 0; f < pattern.size(); ++f) {
      way.set(input, pattern[f]);
      frame();
      const bool held = pattern[f];
      // In frame 4, for example, held is false and `was` is true, which gives no hold, no down
      // edge, an up edge and an axis of 0.
      ButtonRead want{held, held && !was, !held && was, held ? 1.0f : 0.0f};
      EXPECT_EQ(readButton(way.button), want) << "frame " << f;
      was = held;
    }
  }
}

// Both events arrive before the frame, so the final level is already "up" when the frame samples
// it. The press must be remembered for one frame and the release put off to the next, or a quick
// tap would go unseen.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesCountsAsOneFrameHeld) {
  struct Tap {
    const char* what;
    std::function<void(Input&)> tap;
    std::function<ButtonRead()> read;
  };
  // Keys have no axis, so that field is fixed at 0. The inner lambda holds the key by value
  // because it outlives this call.
  const auto keyRead = [](Key k) {
    return [k] { return ButtonRead{Input::getKey(k), Input::getKeyDown(k), Input::getKeyUp(k), 0.0f}; };
  };
  const std::vector<Tap> taps = {
      {"injected button", [](Input& in) { in.injectButton("Melee", true); in.injectButton("Melee", false); },
       [] { return readButton("Melee"); }},
      {"key G", [](Input& in) { in.feedKey(Key::G, true); in.feedKey(Key::G, false); },
       [] { return readButton("ThrowGrenade"); }},
      {"injected back key", [](Input& in) { in.injectKey(Key::Escape, true); in.injectKey(Key::Escape, false); },
       keyRead(Key::Escape)},
      {"locked mouse click",
       [](Input& in) { in.setCursorLocked(true); in.injectTap({5, 5}, 0); },
       [] { return readButton("Fire1"); }},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    t.tap(input);
    frame();
    ButtonRead first = t.read();
    EXPECT_TRUE(first.held);
    EXPECT_TRUE(first.down);
    EXPECT_FALSE(first.up);
    frame();
    ButtonRead second = t.read();
    EXPECT_FALSE(second.held);
    EXPECT_FALSE(second.down);
    EXPECT_TRUE(second.up);
    frame();
    // The up edge lasts one frame, like the down edge.
    EXPECT_FALSE(t.read().up);
  }
  // This time the key is not released, which separates the back signal, an edge, from the key's
  // level, which stays true.
  input.injectKey(Key::Escape, true);
  frame();
  EXPECT_TRUE(Input::backPressed());
  frame();
  EXPECT_FALSE(Input::backPressed()) << "the back key fires once per press";
  EXPECT_TRUE(Input::getKey(Key::Escape));
}

TEST_F(InputTest, BoundKeysHoldTheirButtonsAndMoveTheirAxes) {
  // Binding the loop to a member of the returned temporary keeps the whole temporary alive while
  // the loop runs. Each key is released before the next, so C and LeftCtrl are each shown to work
  // Crouch alone.
  for (const InputBindings::KeyToButton& m : testBindings().keyButtons) {
    SCOPED_TRACE(m.button);
    input.feedKey(m.key, true);
    frame();
    EXPECT_TRUE(Input::getButtonDown(m.button));
    EXPECT_TRUE(Input::getKey(m.key));
    input.feedKey(m.key, false);
    frame();
    EXPECT_TRUE(Input::getButtonUp(m.button));
  }
  struct Chord {
    std::vector<Key> keys;
    float horizontal;
  };
  // Each side counts once however many of its keys are held: D and Right give 1, not 2, and adding
  // A gives 1 - 1 = 0, not 2 - 1 = 1.
  const Chord chords[] = {{{Key::D}, 1},          {{Key::Right}, 1},         {{Key::A}, -1},
                          {{Key::Left}, -1},      {{Key::D, Key::Right}, 1}, {{Key::A, Key::D}, 0},
                          {{Key::D, Key::Right, Key::A}, 0}};
  for (const Chord& c : chords) {
    for (Key k : c.keys) input.feedKey(k, true);
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal) << "keys held: " << c.keys.size() << " first "
                                                             << keyName(c.keys[0]);
    // Releasing the whole chord and seeing 0 makes sure that no key leaks into the next row.
    for (Key k : c.keys) input.feedKey(k, false);
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  }

  input.feedKey(Key::R, true);  // bound to nothing: only a key
  input.feedKey(Key::Count, true);  // out of the mapped range: ignored, never indexed
  input.injectKey(Key::Unknown, true);
  frame();
  EXPECT_TRUE(Input::getKey(Key::R));
  EXPECT_FALSE(Input::getButton("Reload"));
  // Asking about the two values outside the mapped range reads as not held, just as feeding them
  // has no effect.
  EXPECT_FALSE(Input::getKey(Key::Count));
  EXPECT_FALSE(Input::getKeyDown(Key::Unknown));
}

TEST_F(InputTest, NewBindingsReplaceTheOldOnesAndTheirAxisSettings) {
  // The new set names neither mouse axes, mouse buttons nor axis settings. All of those must
  // vanish, as bindings are replaced and not merged.
  input.setBindings({.keyButtons = {{Key::R, "Reload"}}, .keyAxes = {{Key::W, "Vertical"}}});
  input.setCursorLocked(true);
  // Space and D were bound in the old set and R and W are bound in the new one, so a single frame
  // shows both halves of the swap.
  for (Key k : {Key::R, Key::W, Key::Space, Key::D}) input.feedKey(k, true);
  input.feedMouseMotion({30, 0});
  input.feedPointerDown(0, {5, 5});
  frame();
  EXPECT_TRUE(Input::getButton("Reload"));
  EXPECT_EQ(Input::getAxis("Vertical"), 1.0f) << "an axis the bindings name no settings for does not ease";
  EXPECT_FALSE(Input::getButton("Jump"));
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::getAxisRaw("Mouse X"), 0.0f) << "mouse motion is bound to no axis now";
  EXPECT_TRUE(Input::pointers().empty()) << "a locked click is still no pointer";

  // Under the old easing, one frame would have brought this axis only to 0.3. D is still held but
  // no longer adds to it.
  input.injectAxis("Horizontal", 0.5f);
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 0.5f) << "the old bindings' easing is gone with them";
}

TEST(InputWithoutBindings, KeysAndTheMouseReachNoNamedInput) {
  Engine engine;
  Input& input = engine.addSystem<Input>();
  // The cursor is locked so that the missing bindings, and not an unlocked cursor, are why the
  // motion moves no axis.
  Input::setCursorLocked(true);
  input.feedKey(Key::D, true);
  input.feedMouseMotion({40, 10});
  input.feedMouseButton(MouseButton::Right, true);
  engine.runFrame(kDt);
  EXPECT_TRUE(Input::getKey(Key::D));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::getAxisRaw("Mouse X"), 0.0f);
  EXPECT_FALSE(Input::getButton("Aim"));
  // With testBindings this axis is an unclamped delta; without settings it is an ordinary axis, so
  // 3 is cut to 1.
  input.injectAxis("Mouse X", 3.0f);
  engine.runFrame(kDt);
  EXPECT_EQ(Input::getAxis("Mouse X"), 1.0f) << "an axis nobody set up is clamped and not eased";
}

TEST(InputKeyNames, EveryKeyReadsBackFromItsNameAndOtherTextIsUnknown) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_FALSE(keyName(k).empty()) << i;
    // The round trip also proves that names are unique: two keys sharing one name could not both
    // come back from it.
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  }
  // The match is on the whole name and its case, so "w" and "Key::W" fail. The names of the two
  // end markers are not accepted either.
  for (const char* text : {"", "w", "Ctrl", "Key::W", "Unknown", "Count"}) EXPECT_EQ(keyFromName(text), Key::Unknown) << text;
  EXPECT_TRUE(keyName(Key::Unknown).empty());
  EXPECT_TRUE(keyName(Key::Count).empty());
  EXPECT_EQ(mouseButtonFromName("Middle"), MouseButton::Middle);
  // An unknown mouse button name gives Count, whereas an unknown key name gives Unknown.
  EXPECT_EQ(mouseButtonFromName("left"), MouseButton::Count);
}

TEST_F(InputTest, KeyAxesEaseInAndOutOnRealTimeAndSnapOnReversal) {
  engine.setTimeScale(0.0f);  // a paused game still eases: input runs on real time
  input.feedKey(Key::D, true);
  std::vector<float> eased;
  for (int f = 0; f < 4; ++f) {
    frame();
    // The raw value jumps to its target in the first frame; only getAxis is eased.
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    eased.push_back(Input::getAxis("Horizontal"));
  }
  input.feedKey(Key::D, false);
  frame();
  eased.push_back(Input::getAxis("Horizontal"));
  input.feedKey(Key::A, true);
  frame();
  eased.push_back(Input::getAxis("Horizontal"));
  // The step is 3 * 0.1 = 0.3 a frame. The fourth frame would reach 1.2 and is held at 1.0, and
  // the release takes it to 0.7. Pressing A then snaps the value to 0 before stepping to -0.3;
  // without the snap it would read 0.4.
  const std::vector<float> want = {0.3f, 0.6f, 0.9f, 1.0f, 0.7f, -0.3f};
  ASSERT_EQ(eased.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(eased[i], want[i], 1e-5f) << "frame " << i;

  // Key A is still down, so the target is -1, and default settings let the axis reach it in one
  // frame.
  input.setAxisSettings("Horizontal", AxisSettings{});
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), -1.0f) << "an axis without easing reads its target";
}

TEST_F(InputTest, SourcesOfOneAxisAddUpAndClampWhileLookAxesAreUnclampedDeltas) {
  // The injected and the fed value add up to 1.3, which is clamped to 1. Fire1 shows that an axis
  // named like a button can carry a small value from a feed alone.
  input.injectAxis("Vertical", 0.6f);
  input.feedAxis("Vertical", 0.7f);
  input.feedAxis("Fire1", 0.05f);
  frame();
  EXPECT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
  EXPECT_EQ(Input::getAxisRaw("Fire1"), 0.05f);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 0.6f) << "a fed value lasts one frame, an injected one stays";
  EXPECT_EQ(Input::getAxisRaw("Fire1"), 0.0f);
  // An injected value stays until it is replaced, so injecting 0 is how it is taken back.
  input.injectAxis("Vertical", 0.0f);
  frame();
  EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);

  // This motion is dropped, not saved up for the lock: had it been kept, Mouse X would read 12
  // further down instead of 7, and Mouse Y -4 instead of -2.
  input.feedMouseMotion({50, -20});
  frame();
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "an unlocked cursor does not look";
  input.setCursorLocked(true);
  input.feedMouseMotion({30, -20});
  // Motions within one frame add up, here 30 + 20 = 50 pixels.
  input.feedMouseMotion({20, 0});
  input.injectAxis("Mouse X", 2.0f);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 7.0f) << "50 px at 0.1 plus the injected 2, unclamped";
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2.0f);
  input.injectAxis("Mouse X", 0.0f);
  frame();
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f) << "motion counts only in the frame it arrived";
}

struct PointerRead {
  int id;
  PointerPhase phase;
  Vec2 position, delta;
  bool operator==(const PointerRead&) const = default;
};

// Copies the fields out so that the lists of several frames can be kept side by side and compared
// whole.
std::vector<PointerRead> readPointers() {
  std::vector<PointerRead> out;
  for (const Pointer& p : Input::pointers()) out.push_back({p.id, p.phase, p.position, p.delta});
  return out;
}

TEST_F(InputTest, PointerPhasesFollowEachFingerAndShortTapsAreNotLost) {
  using P = PointerPhase;
  input.feedPointerDown(1, {10, 10});
  // The move comes before the frame that reports the press, so Began keeps the place of the press
  // and the move shows up one frame later as Moved with a delta of {2, 0}.
  input.feedPointerMove(1, {12, 10});
  frame();
  EXPECT_EQ(readPointers(), (std::vector<PointerRead>{{1, P::Began, {10, 10}, {0, 0}}}));
  input.feedPointerDown(2, {100, 50});
  frame();
  EXPECT_EQ(readPointers(), (std::vector<PointerRead>{{1, P::Moved, {12, 10}, {2, 0}},
                                                      {2, P::Began, {100, 50}, {0, 0}}}));
  // The release carries a position of its own: Ended reports {15, 11} and the delta from {12, 10},
  // which is {3, 1}. The frame after that no longer lists the finger.
  input.feedPointerUp(1, {15, 11});
  frame();
  EXPECT_EQ(readPointers(), (std::vector<PointerRead>{{1, P::Ended, {15, 11}, {3, 1}},
                                                      {2, P::Stationary, {100, 50}, {0, 0}}}));
  frame();
  EXPECT_EQ(readPointers(), (std::vector<PointerRead>{{2, P::Stationary, {100, 50}, {0, 0}}}));

  // Two taps on one id before a frame: the second waits until the first has ended.
  input.injectTap({1, 1}, 7);
  input.injectTap({2, 2}, 7);
  std::vector<std::vector<PointerRead>> seen;
  for (int f = 0; f < 5; ++f) {
    frame();
    std::vector<PointerRead> mine;
    // Finger 2 is still down from above and would otherwise appear in every list.
    for (const PointerRead& r : readPointers())
      if (r.id == 7) mine.push_back(r);
    seen.push_back(mine);
  }
  const std::vector<std::vector<PointerRead>> want = {
      {{7, P::Began, {1, 1}, {0, 0}}}, {{7, P::Ended, {1, 1}, {0, 0}}},
      {{7, P::Began, {2, 2}, {0, 0}}}, {{7, P::Ended, {2, 2}, {0, 0}}}, {}};
  EXPECT_EQ(seen, want);
}

TEST_F(InputTest, LeftMouseIsAPointerUnlessTheCursorWasLockedAtThePress) {
  input.feedPointerDown(0, {40, 40});
  frame();
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_FALSE(Input::getButton("Fire1")) << "clicking menus does not fire";
  // Locking in the middle of a press must not turn it into Fire1 or drop the pointer.
  Input::setCursorLocked(true);
  input.feedPointerMove(0, {45, 40});
  frame();
  ASSERT_EQ(Input::pointers().size(), 1u) << "the press keeps its role until released";
  EXPECT_EQ(Input::pointers()[0].phase, PointerPhase::Moved);
  // The first frame after the release still lists the pointer as Ended; the second one removes it.
  input.feedPointerUp(0, {45, 40});
  frame();
  frame();
  EXPECT_TRUE(Input::pointers().empty());

  input.feedPointerDown(0, {40, 40});
  frame();
  EXPECT_TRUE(Input::pointers().empty()) << "a locked cursor's click is no pointer";
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_EQ(Input::getAxis("Fire1"), 1.0f);
  // Confined does not count as locked, so this is the reverse case: the press began as a button,
  // and its release must still reach that button or Fire1 would stay held.
  Input::setCursorLockMode(CursorLockMode::Confined);
  input.feedPointerUp(0, {40, 40});
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_TRUE(Input::pointers().empty());
  EXPECT_FALSE(Input::cursorLocked());
}

// A source keeps no edges. It only says in each frame what is held, and Input derives down and up
// by comparing with the frame before.
class HeldButton : public InputSource {
 public:
  void contribute(InputFrame& frame) const override {
    if (held) frame.holdButton("Fire1");
  }
  bool held = false;
};

TEST_F(InputTest, SourcesCountInTheFrameTheBeginPhaseChangesThemAndLaterChangesInTheNext) {
  HeldButton finger;
  // Input sees later changes of `held`, so it refers to this very object. It has to be removed
  // before `finger` goes out of scope, because the fixture's engine outlives it.
  input.addSource(finger);
  // A system registered after Input stands in for the UI delivering finger events.
  struct Deliver : EngineSystem {
    std::function<void()> fn;
    void beginFrame() override {
      // The function is cleared before it is called, so each delivery runs in one frame only.
      if (fn) std::exchange(fn, nullptr)();
    }
  };
  Deliver& ui = engine.addSystem<Deliver>();

  ui.fn = [&] { finger.held = true; };
  frame();
  EXPECT_TRUE(Input::getButtonDown("Fire1")) << "a finger delivered in the begin phase counts at once";
  EXPECT_EQ(Input::getAxis("Fire1"), 1.0f);

  finger.held = false;  // changed later in the frame, as game code would
  EXPECT_TRUE(Input::getButton("Fire1")) << "the frame's state does not change under its readers";
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1"));

  finger.held = true;
  frame();
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  // The source is removed while still held. Readers keep the current frame's state, and the next
  // frame finds nobody holding Fire1.
  input.removeSource(finger);
  EXPECT_TRUE(Input::getButton("Fire1"));
  frame();
  EXPECT_TRUE(Input::getButtonUp("Fire1")) << "a control that goes away releases, edge included";
}

// The static calls have no system behind them here, so each must cope with a null instance and
// return a neutral value.
TEST(InputWithoutSystem, ReadsGiveNothingAndSettersDoNothing) {
  Engine engine;
  Input::setCursorLocked(true);
  EXPECT_FALSE(Input::cursorLocked());
  EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::backPressed());
  EXPECT_TRUE(Input::pointers().empty());
  EXPECT_EQ(Input::instance(), nullptr);
}

}  // namespace
