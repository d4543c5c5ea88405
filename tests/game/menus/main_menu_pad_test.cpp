// The real "MainMenu" scene played with a pad: the d-pad finds a focus on the main menu, moves it,
// A presses the focused button, the focus follows each new screen, and B is the back key.
#include <string>

#include "game/core/gamepad_bindings.h"
#include "main_menu_fixture.h"

namespace main_menu_test {
namespace {

class MainMenuPadTest : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    claimedToday();  // no daily reward over the menu
    usePadBindings(false);
    open();
  }

  void pad(PadButton b) {
    pads.injectButton(b, true);
    engine.runFrame(kDt);
    pads.injectButton(b, false);
    engine.runFrames(2, kDt);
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
}  // namespace main_menu_test
