// Window events into Input: keys (back counts as Escape), the mouse and touches as pointers with
// the origin at the bottom-left, quit requests, focus lost and gained.
#include <gtest/gtest.h>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/sdl_events.h"

using namespace engine;

namespace {

// Builds SDL events by hand and passes them through the translator, so no window or device is
// needed. Input events take effect in the engine at the next frame, which is why tests feed first,
// run a frame and then look. Quit and focus come back in the translator's result instead, and so
// work without an Input.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Finger positions are fractions of the window from its top-left corner, unlike the pixels of
// mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlEventsTest, KeysMapToTheEngineKeys) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // The phone's back key shares Escape with the keyboard, and a key the engine does not map comes
  // out as Unknown instead of being an error.
  const Case cases[] = {{SDLK_w, Key::W},         {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_4, Key::Num4},   {SDLK_F12, Key::Unknown}};
  for (const Case& c : cases) EXPECT_EQ(keyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlEventsTest, WindowPointsFlipToBottomLeftPixels) {
  EXPECT_EQ(windowToScreen({10, 20}, {100, 100}, {100, 100}), Vec2(10, 80));
  // The arguments are the point, the window size and the drawable size. The scale here is 200 /
  // 100 = 2, so (10, 20) becomes (20, 40), and flipping y gives 200 - 40 = 160.
  EXPECT_EQ(windowToScreen({10, 20}, {100, 100}, {200, 200}), Vec2(20, 160));  // high-density screen
  // A window of size zero must give the origin and not a division by zero.
  EXPECT_EQ(windowToScreen({10, 20}, {0, 0}, {0, 0}), Vec2(0, 0));
}

// Holds an engine with Input and one translator that lives for the whole test, so presses and
// releases go through the same object. The engine is declared before the reference because members
// are initialised in that order.
class SdlEventsInputTest : public ::testing::Test {
 protected:
  // Window and drawable are both 200 by 100, so mouse positions are flipped but not scaled.
  void feed(const SDL_Event& e) { translator.handle(e, &input, {200, 100}, {200, 100}); }
  Engine engine;
  Input& input = engine.addSystem<Input>();
  SdlEventTranslator translator;
};

TEST_F(SdlEventsInputTest, BackKeyPressReachesInputAsEscapeAndRepeatsAreDropped) {
  feed(keyEvent(SDLK_AC_BACK, true));
  engine.runFrame(0.016f);
  EXPECT_TRUE(Input::backPressed());
  // The repeat and the release arrive in the same frame, and the key must end up released.
  feed(keyEvent(SDLK_AC_BACK, true, true));
  feed(keyEvent(SDLK_AC_BACK, false));
  engine.runFrame(0.016f);
  EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST_F(SdlEventsInputTest, MouseAndFingersBecomePointersFromTheBottomLeft) {
  feed(mouseButton(true, 30, 10));
  // With the 200 by 100 window this finger lands at x = 0.5 * 200 = 100 and y = 100 - 0.25 * 100 =
  // 75.
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  feed(finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
  engine.runFrame(0.016f);
  const auto& pointers = Input::pointers();
  ASSERT_EQ(pointers.size(), 3u);
  // Looks pointers up by id so that the test does not depend on their order. The mouse is 0 and
  // the fingers become 1 and 2 as they go down, whatever ids SDL gave them.
  const auto find = [&](int id) {
    for (const Pointer& p : pointers)
      if (p.id == id) return p.position;
    ADD_FAILURE() << "no pointer " << id;
    return Vec2(-1.0f);
  };
  EXPECT_EQ(find(0), Vec2(30, 90));
  EXPECT_EQ(find(1), Vec2(100, 75));
  EXPECT_EQ(find(2), Vec2(0, 0));
}

TEST_F(SdlEventsInputTest, RightAndMiddleButtonsHoldTheirBoundButtonsWhileDown) {
  input.setBindings({.mouseButtons = {{MouseButton::Right, "Zoom"}, {MouseButton::Middle, "Ping"}}});
  for (auto [sdl, name] : {std::pair{SDL_BUTTON_RIGHT, "Zoom"}, std::pair{SDL_BUTTON_MIDDLE, "Ping"}}) {
    SCOPED_TRACE(name);
    feed(mouseButton(true, 5, 5, static_cast<Uint8>(sdl)));
    engine.runFrame(0.016f);
    // A second frame without events shows that the button is held as state and not only seen in
    // the frame of its press.
    engine.runFrame(0.016f);
    EXPECT_TRUE(Input::getButton(name)) << "held across frames without new events";
    EXPECT_TRUE(Input::pointers().empty()) << "only the left button is a pointer";
    feed(mouseButton(false, 5, 5, static_cast<Uint8>(sdl)));
    engine.runFrame(0.016f);
    EXPECT_FALSE(Input::getButton(name));
  }
}

TEST(SdlEventsQuitTest, QuitIsReportedEvenWithoutInput) {
  SdlEventTranslator t;
  SDL_Event e{};
  e.type = SDL_QUIT;
  EXPECT_TRUE(t.handle(e, nullptr, {1, 1}, {1, 1}).quit);
  EXPECT_FALSE(t.handle(keyEvent(SDLK_w, true), nullptr, {1, 1}, {1, 1}).quit);
}

TEST(SdlEventsFocusTest, WindowAndPhoneEventsSayWhetherTheAppHasFocus) {
  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    std::optional<bool> focus;
  };
  // Both background events report a loss, and so do both foreground ones a gain. The translator
  // does not merge such pairs; Platform::setFocused drops the report that changes nothing. Events
  // that say nothing about focus give an empty optional.
  const Case cases[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},  {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, false},               {SDL_APP_DIDENTERBACKGROUND, 0, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
      {SDL_APP_WILLENTERFOREGROUND, 0, true},                {SDL_APP_DIDENTERFOREGROUND, 0, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, std::nullopt}, {SDL_KEYDOWN, 0, std::nullopt},
  };
  SdlEventTranslator t;
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    // Only window events carry this field. In other events the same bytes of the union belong to
    // something else.
    if (c.type == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
    EXPECT_EQ(t.handle(e, nullptr, {1, 1}, {1, 1}).focus, c.focus) << "event " << c.type << "/" << int(c.windowEvent);
  }
}

}  // namespace

namespace {

TEST(SdlControllerEvents, ButtonsAndAxesReachGamepadsWithStickYUp) {
  Engine engine;
  Gamepads& pads = engine.addSystem<Gamepads>();
  engine.addSystem<Input>();
  SdlEventTranslator translator;
  const auto feed = [&](const SDL_Event& e) { translator.handle(e, Input::instance(), {200, 100}, {200, 100}, &pads); };
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  // Both kinds of event name the same controller, and no event announcing it is fed beforehand.
  button.cbutton.which = 4;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  feed(button);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 4;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // The sign is turned so that forward is up. SDL's range is uneven, -32768 to 32767, yet this end
  // and the trigger's full pull below must both come out as 1.
  axis.caxis.value = -32768;  // SDL: pushed forward
  feed(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  feed(axis);
  engine.runFrame(0.016f);
  EXPECT_TRUE(pads.buttonDown(PadButton::DpadLeft));
  EXPECT_FLOAT_EQ(pads.axis(PadAxis::LeftY), 1.0f);
  EXPECT_FLOAT_EQ(pads.axis(PadAxis::RightTrigger), 1.0f);
  // A button SDL does not know maps to Count, which serves as the value for no button.
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_INVALID), PadButton::Count);
  EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_START), PadButton::Start);
  EXPECT_EQ(padAxisFromSdl(SDL_CONTROLLER_AXIS_RIGHTX), PadAxis::RightX);
}

}  // namespace
