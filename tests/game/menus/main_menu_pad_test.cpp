// The real "MainMenu" scene played with a pad: the d-pad finds a focus on the main menu, moves it,
// A presses the focused button, the focus follows each new screen, and B is the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/driver/driver.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/gamepad_bindings.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/counting_ads.h"

namespace {

using namespace engine;
using namespace game;

constexpr float kDt = 0.02f;

class MainMenuPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainMenuController::fromGameplay = false;
    registerGameScenes(engine.scenes());
    GameObject& adsObject = GameObject::create("Ads");
    GameObject::dontDestroyOnLoad(adsObject);
    adsObject.addComponent<test_support::CountingAds>();
    keys::sysString.set(encodeSysString(localNow()));  // no daily reward over the menu
    usePadBindings(false);
    engine.scenes().load("MainMenu");
    engine.runFrames(2, kDt);
  }
  void TearDown() override { MainMenuController::fromGameplay = false; }

  void pad(PadButton b) {
    pads.injectButton(b, true);
    engine.runFrame(kDt);
    pads.injectButton(b, false);
    engine.runFrames(2, kDt);
  }
  bool showing(const std::string& name) {
    GameObject* o = findObjectByPath(engine, name);
    return o && o->activeInHierarchy();
  }
  std::string focused() const { return ui.selected() ? ui.selected()->name() : "(none)"; }
  /// Moves the focus `direction` until it rests on `name` (at most `presses` presses).
  bool moveTo(const std::string& name, PadButton direction, int presses = 8) {
    for (int i = 0; i < presses && focused() != name; ++i) pad(direction);
    return focused() == name;
  }
  /// Walks the focus to `name`, trying each direction in turn.
  bool reach(const std::string& name) {
    bool found = focused() == name;
    for (PadButton d : {PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadDown, PadButton::DpadRight,
                        PadButton::DpadUp})
      found = found || moveTo(name, d);
    return found;
  }

  Engine engine;
  Gamepads& pads = engine.addSystem<Gamepads>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
};

TEST_F(MainMenuPadTest, TheDpadFindsAndMovesTheFocusAndAOpensTheFocusedScreen) {
  ASSERT_TRUE(showing("MainMenuPanel"));
  pad(PadButton::DpadDown);
  ASSERT_NE(ui.selected(), nullptr);
  const std::string start = focused();
  EXPECT_TRUE(ui.navigation().active());
  bool moved = false;
  for (PadButton d : {PadButton::DpadDown, PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadRight}) {
    pad(d);
    moved = moved || focused() != start;
  }
  EXPECT_TRUE(moved) << "the focus stayed on " << start;

  ASSERT_TRUE(reach("PlayBtn")) << "the focus is on " << focused();
  pad(PadButton::A);
  EXPECT_TRUE(showing("Character"));
  EXPECT_FALSE(showing("MainMenuPanel"));
  pad(PadButton::DpadRight);  // the new screen has a focus of its own
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_TRUE(ui.selected()->activeInHierarchy());
  ASSERT_TRUE(reach("BackBtn")) << "the focus is on " << focused();
  pad(PadButton::A);
  EXPECT_TRUE(showing("MainMenuPanel"));
  EXPECT_FALSE(showing("Character"));
}

TEST_F(MainMenuPadTest, BIsTheBackKeyOutOfTheSettings) {
  pad(PadButton::DpadDown);
  ASSERT_TRUE(reach("SettingsBtn")) << "the focus is on " << focused();
  pad(PadButton::A);
  ASSERT_TRUE(showing("SettingsPanel"));
  pad(PadButton::DpadDown);
  EXPECT_NE(focused(), "SettingsBtn") << "the focus moved into the settings";
  pad(PadButton::B);
  EXPECT_TRUE(showing("MainMenuPanel"));
  EXPECT_FALSE(showing("SettingsPanel"));
}

}  // namespace
