// The desktop bindings: the shipped file gives the game's names to the keys and mouse and agrees with
// the built-in defaults; a file with any problem is reported (file, field, problem) and not used.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"
#include "game/core/desktop_bindings.h"
#include "game/core/game_app.h"
#include "game/core/input_names.h"

using namespace engine;

namespace {

/// The bindings in one order, so two sets that bind the same things compare equal.
InputBindings sorted(InputBindings b) {
  // The argument is a copy, so the caller's bindings keep their order. Axis names alone decide the
  // order here; the other lists need more than one field.
  const auto byName = [](const auto& x, const auto& y) { return x.name < y.name; };
  const auto keyThenName = [](const auto& x, const auto& y) {
    // std::sort does not keep equal elements in their old order. Comparing the button as well as
    // the key gives two bindings on one key a fixed order.
    return std::tie(x.key, x.button) < std::tie(y.key, y.button);
  };
  std::sort(b.axes.begin(), b.axes.end(), byName);
  std::sort(b.keyButtons.begin(), b.keyButtons.end(), keyThenName);
  std::sort(b.keyAxes.begin(), b.keyAxes.end(),
            [](const auto& x, const auto& y) { return std::tie(x.key, x.axis, x.side) < std::tie(y.key, y.axis, y.side); });
  std::sort(b.mouseButtons.begin(), b.mouseButtons.end(),
            [](const auto& x, const auto& y) { return std::tie(x.mouse, x.button) < std::tie(y.mouse, y.button); });
  return b;
}

TEST(DesktopBindings, ShippedFileLoadsCleanlyAndAgreesWithTheBuiltInDefaults) {
  LogCapture log;
  const InputBindings shipped = game::loadDesktopBindings(game::desktopBindingsPath());
  // This check is needed beside the comparison below: a file with a problem also yields the
  // defaults, so equality alone would pass for a broken shipped file.
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  EXPECT_EQ(sorted(shipped), sorted(game::defaultDesktopBindings()));
}

TEST(DesktopBindings, EveryNameTheShippedFileBindsIsOneTheGameReadsAndScriptsMayName) {
  const InputBindings shipped = game::loadDesktopBindings(game::desktopBindingsPath());
  const engine::InputNames known = game::gameInputNames();
  // Runs one way, from bound names to known names. A misspelt button or axis in the file fails
  // here with the name in the message.
  const auto expectKnown = [](const std::vector<std::string>& list, const std::string& name) {
    EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << "'" << name << "' is not a game input name";
  };
  for (const auto& b : shipped.keyButtons) expectKnown(known.buttons, b.button);
  for (const auto& b : shipped.mouseButtons) expectKnown(known.buttons, b.button);
  for (const auto& a : shipped.keyAxes) expectKnown(known.axes, a.axis);
  for (const auto& a : shipped.axes) expectKnown(known.axes, a.name);
  for (const std::string& a : {shipped.mouseXAxis, shipped.mouseYAxis}) expectKnown(known.axes, a);
}

TEST(DesktopBindings, KeysAndMouseGiveTheGameNames) {
  Engine engine;
  Input& input = engine.addSystem<Input>();
  input.setBindings(game::loadDesktopBindings(game::desktopBindingsPath()));
  // Frames last 0.1 s so that the eased axis values below are easy to work out by hand.
  const auto frame = [&] { engine.runFrame(0.1f); };
  struct KeyToButton {
    Key key;
    const char* button;
  };
  // Only the first element spells out its type. The compiler deduces the list's element type from
  // it, and the bare braces after it convert to that type.
  for (KeyToButton m : {KeyToButton{Key::R, "Reload"}, {Key::G, "ThrowGrenade"}, {Key::V, "Melee"},
                        {Key::F, "Melee"}, {Key::Space, "Jump"}, {Key::C, "Crouch"}, {Key::LeftCtrl, "Crouch"},
                        {Key::E, "NextGun"}, {Key::Q, "PreviousGun"}}) {
    input.feedKey(m.key, true);
    frame();
    EXPECT_TRUE(Input::getButtonDown(m.button)) << m.button;
    // The release gets a frame of its own because getButtonDown reports a new press. V and F both
    // give "Melee", so without the release F would arrive while the button was still held.
    input.feedKey(m.key, false);
    frame();
  }
  struct KeyToAxis {
    Key key;
    const char* axis;
    float value;
  };
  for (KeyToAxis m : {KeyToAxis{Key::W, "Vertical", 1}, {Key::Up, "Vertical", 1}, {Key::S, "Vertical", -1},
                      {Key::Down, "Vertical", -1}, {Key::D, "Horizontal", 1}, {Key::Right, "Horizontal", 1},
                      {Key::A, "Horizontal", -1}, {Key::Left, "Horizontal", -1}}) {
    input.feedKey(m.key, true);
    frame();
    EXPECT_EQ(Input::getAxisRaw(m.axis), m.value) << m.axis << " " << keyName(m.key);
    // One 0.1 s frame moves the value by 0.3, a rate of 3 per second, while the raw axis is at its
    // full value at once.
    EXPECT_NEAR(Input::getAxis(m.axis), 0.3f * m.value, 1e-5f) << "keys ease in over a third of a second";
    input.feedKey(m.key, false);
    // Lets the axis ease back to rest. Neighbouring rows share an axis, and the expected 0.3 holds
    // only when the next key starts from zero.
    frame();
    frame();
    frame();
    frame();
  }
  Input::setCursorLocked(true);
  // Motion of 50 and -20 comes out as 5 and -2, a factor of 0.1 with the signs kept. Both lie
  // outside -1 to 1, so a clamp would show.
  input.feedMouseMotion({50, -20});
  // The press for "Fire1" goes in as pointer 0, while the right button uses the mouse button feed.
  // Both arrive in the same frame and must be held side by side.
  input.feedPointerDown(0, {5, 5});
  input.feedMouseButton(MouseButton::Right, true);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f) << "look axes are unclamped per-frame motion";
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2.0f);
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_TRUE(Input::getButton("Aim"));
}

TEST(DesktopBindings, AFileWithAnyProblemIsReportedAndTheDefaultsApply) {
  struct Case {
    const char* what;
    std::string json;  // empty: no file at all
    // A part of the expected log text, normally the path of the field followed by the problem. The
    // duplicate mouse axis row checks the path alone, which must name the second user, B.
    std::string message;
  };
  const Case cases[] = {
      {"no file", "", "cannot read the file"},
      {"not JSON", "{\"buttons\": ", "not valid JSON"},
      {"a list at the top", "[]", "(top level): expected an object"},
      {"unknown key", R"({"buttons": {"Reload": {"keys": ["R", "Q2"]}}})", "buttons.Reload.keys: no key named \"Q2\""},
      {"keys not a list", R"({"buttons": {"Reload": {"keys": "R"}}})", "buttons.Reload.keys: expected a list of names"},
      {"unknown mouse button", R"({"buttons": {"Aim": {"mouse": ["Back"]}}})",
       "buttons.Aim.mouse: no mouse button named \"Back\""},
      {"misspelt field", R"({"axes": {"Vertical": {"postive": ["W"]}}})", "axes.Vertical.postive: not a known field"},
      {"negative easing", R"({"axes": {"Vertical": {"sensitivity": -3}}})", "axes.Vertical.sensitivity: expected a number"},
      {"snap as text", R"({"axes": {"Vertical": {"snap": "yes"}}})", "axes.Vertical.snap: expected true or false"},
      {"mouse Z", R"({"axes": {"Look": {"mouse": "Z"}}})", "axes.Look.mouse: expected \"X\" or \"Y\""},
      {"mouse X twice", R"({"axes": {"A": {"mouse": "X"}, "B": {"mouse": "X"}}})", "axes.B.mouse"},
      {"buttons not an object", R"({"buttons": ["Reload"]})", "buttons: expected an object"},
  };
  TempDir dir;
  const std::string path = dir.path() + "/desktop_bindings.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one path, so the previous row's file is removed first. This keeps the row
    // without a file correct wherever it stands in the table.
    std::filesystem::remove(path);
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the loader opens the file.
    if (!c.json.empty()) std::ofstream(path) << c.json;
    // Created anew for each row, so a message from an earlier row cannot satisfy this one.
    LogCapture log;
    const InputBindings got = game::loadDesktopBindings(path);
    EXPECT_TRUE(log.contains(c.message)) << log.text();
    EXPECT_TRUE(log.contains(path)) << "the warning names the file";
    // One problem rejects the whole file. In the "Q2" row the valid key R beside it is dropped
    // too, and the result is exactly the defaults.
    EXPECT_EQ(got, game::defaultDesktopBindings());
  }
}

TEST(DesktopBindings, AGoodFileOfItsOwnReplacesTheDefaultsWhole) {
  TempDir dir;
  const std::string path = dir.path() + "/desktop_bindings.json";
  std::ofstream(path) << R"({"buttons": {"Reload": {"keys": ["Q"]}}, "axes": {"Turn": {"mouse": "X", "delta": true}}})";
  LogCapture log;
  const InputBindings got = game::loadDesktopBindings(path);
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  // Fields not named here keep their initial values, so a default binding merged into the result,
  // such as one for "Jump", would break the equality. "Turn" shows up twice because an axis has
  // its settings in one list and its mouse source in a separate field.
  const InputBindings want{.axes = {{"Turn", {.delta = true}}},
                           .keyButtons = {{Key::Q, "Reload"}},
                           .mouseXAxis = "Turn"};
  EXPECT_EQ(got, want);
}

TEST(DesktopBindings, TheGameHandsTheShippedBindingsToInput) {
  TempDir dir;
  game::AppOptions o;
  o.headless = true;
  o.frames = 1;
  o.userDir = dir.path();
  game::GameApp app(o);
  // The app is never run here, so the bindings must already be in place once the constructor
  // returns.
  EXPECT_EQ(app.engine().system<Input>()->bindings(), game::loadDesktopBindings(game::desktopBindingsPath()));
}

}  // namespace
