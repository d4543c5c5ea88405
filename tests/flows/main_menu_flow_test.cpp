// The main menu played through the game application and the driver, headless: the link buttons
// opening their addresses, share writing its picture and showing the confirmation, the exit dialog
// quitting, the back key, and the road from PLAY through the selection screens into a level.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flows/app_flow.h"
#include "engine/platform/platform.h"
#include "game/core/saved_time.h"
#include "game/core/saved_keys.h"
#include "game/services/link_settings.h"
#include "game/services/share_link.h"

namespace {

class MainMenuFlow : public AppFlow {
 protected:
  /// The menu, opened on its main panel (today's reward already claimed).
  void openMenu() {
    launch("MainMenu");
    game::keys::sysString.set(game::encodeSysString(game::localNow()), app->engine().prefs());
  }
  const engine::Platform& platform() { return *app->engine().system<engine::Platform>(); }
};

TEST_F(MainMenuFlow, TheLinkButtonsOpenTheirAddresses) {
  const game::LinkSettings links;
  const struct {
    const char* button;
    std::string address;
  } cases[] = {{"MoreGamesBtn", links.developer}, {"RateBtn", links.rate}, {"PrivacyBtn", links.privacyPolicy}};
  for (const auto& c : cases) {
    openMenu();
    EXPECT_EQ(drive(std::string("tap ") + c.button + "\nquit\n"), game::kExitOk) << app->error();
    EXPECT_EQ(platform().lastOpenedURL(), c.address) << c.button;
  }
}

TEST_F(MainMenuFlow, ShareWritesThePictureAndShowsTheConfirmation) {
  openMenu();
  EXPECT_EQ(drive(R"(
tap ShareBtn
wait 0.2s
expect-text ShareToastText "Link saved to share_sheet.txt"
wait-inactive ShareToast 4rs
quit
)"),
            game::kExitOk)
      << app->error();
  const std::string picture = dir.path() + "/cache/" + game::kSharedImageFile;
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
  std::ifstream sheet(dir.path() + "/share_sheet.txt");
  std::stringstream shared;
  shared << sheet.rdbuf();
  EXPECT_NE(shared.str().find(picture), std::string::npos) << shared.str();
  EXPECT_NE(shared.str().find(game::LinkSettings{}.store), std::string::npos) << shared.str();
}

TEST_F(MainMenuFlow, BackOpensTheExitDialogNoReturnsAndYesQuits) {
  openMenu();
  // The game quits at yes, so the wait after it is never played out: the driver says so.
  drive(R"(
back
wait-active ExitPanel 1s
tap ExitNoBtn
wait-active MainMenuPanel 1s
tap ExitBtn
tap ExitYesBtn
wait 5s
)");
  EXPECT_TRUE(platform().quitRequested());
  EXPECT_NE(app->error().find("flow:8: wait 5s: the game quit"), std::string::npos) << app->error();
}

TEST_F(MainMenuFlow, PlayLeadsThroughTheSelectionScreensIntoTheStoredLevel) {
  openMenu();
  engine::PreferenceStore& prefs = app->engine().prefs();
  game::keys::LevelsUnlocked.set(0, 29, prefs);  // the first map finished: the second is open
  game::keys::LevelsUnlocked.set(1, 2, prefs);
  game::keys::LevelNo.set(2, prefs);
  EXPECT_EQ(drive(R"(
tap PlayBtn
tap Character/NextBtn
tap ModeCard2
wait-active guns 1s
tap SelectBtn
wait-inactive HouseAd 10rs
back
wait-active GunsSelectionPanel 1s
wait-inactive HouseAd 10rs
tap SelectBtn
wait-inactive HouseAd 10rs
tap Level3
tap NextPlayButton
wait-active TimerObject 20s
expect-text modeTxt "TERRORIST BASE"
expect-text lvlTxt 3
quit
)"),
            game::kExitOk)
      << app->error();
}

}  // namespace
