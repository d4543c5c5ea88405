// The game played with a pad through the application and the driver, headless: B opens the main
// menu's exit dialog and the d-pad and A answer it; in a level the sticks play and Start pauses.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "flows/app_flow.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"

namespace {

class GamepadFlow : public AppFlow {};

TEST_F(GamepadFlow, BOpensTheExitDialogAndTheDpadAndAAnswerNo) {
  launch("MainMenu");
  game::keys::sysString.set(game::encodeSysString(game::localNow()), app->engine().prefs());
  EXPECT_EQ(drive(R"(
wait-active MainMenuPanel 2rs
pad B
wait-active ExitPanel 1s
# the first press shows the focus on the dialog, the second reaches NO (the right-hand button)
pad DpadRight
pad DpadRight
pad A
wait-inactive ExitPanel 1s
wait-active MainMenuPanel 1s
quit
)"),
            game::kExitOk)
      << app->error();
  EXPECT_FALSE(app->engine().system<engine::Platform>()->quitRequested());
}

TEST_F(GamepadFlow, InALevelTheSticksPlayAndStartPauses) {
  launch("Gameplay");
  EXPECT_EQ(drive(R"(
wait 0.5s
pad-axis LeftY 1 0.5s
pad-axis RightX 1 0.3s
pad-axis RightTrigger 1 0.2s
pad Start
wait-active PausePanel 2rs
quit
)"),
            game::kExitOk)
      << app->error();
}

}  // namespace
