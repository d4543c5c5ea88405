// A fresh install played end to end through the driver, headless, on game time: the privacy panel,
// the main menu 7 s after ACCEPT with the day's reward, the selection screens with the locks as
// stored, level 1 behind the loading screen (its bar rising with the real load), then back to the
// menu: by Next and home from the pause panel (level selection), and by the complete panel's home
// (the main menu, at that opening and every later one).
#include <set>
#include <string>

#include "engine/ui/slider.h"
#include "flows/app_flow.h"
#include "game/core/loading_level_controller.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/menus/main_menu_controller.h"
#include "game/player/weaponselector.h"

namespace {

/// The values the level loading screen's bar showed while it was up.
class BarWatch : public engine::EngineSystem {
 public:
  void lateFrame(float) override {
    game::LoadingLevelController* screen = game::LoadingLevelController::instance.get();
    if (screen && screen->LoadingImage && screen->LoadingImage->activeInHierarchy())
      values.insert(screen->LoadingSlider->value());
  }
  std::set<float> values;
};

class FreshInstallFlow : public AppFlow {
 protected:
  /// The menu opened on its main panel (today's reward claimed), and a marksman who wins level 1.
  void openMenuWithAMarksman() {
    game::MainMenuController::fromGameplay = false;  // as in a new process
    launch("MainMenu");
    game::keys::sysString.set(game::encodeSysString(game::localNow()), app->engine().prefs());
    app->engine().addSystem<Marksman>(0, 3);  // level 1's three soldiers, then no more help
    app->engine().addSystem<Unhurt>();
  }
};

// From the main menu through the selection screens into level 1.
const std::string kMenuToLevelOne = R"(
tap PlayBtn
tap Character/NextBtn
tap ModeCard1
wait-active GunsSelectionPanel 1s
tap SelectBtn
wait 0.1s
wait-inactive HouseAd 10rs
tap Level1
tap NextPlayButton
wait-active TimerObject 20s
)";
// ... which the marksman wins: the gun offer skipped, the complete panel up.
const std::string kPlayAndWinLevelOne = kMenuToLevelOne + R"(
wait-active unlockguns 20s
tap GunSkipBtn
wait-active MissionCompPanel 5s
)";

TEST_F(FreshInstallFlow, FromThePrivacyPanelThroughEveryScreenIntoLevelOneAndBackToTheMenu) {
  launch("");
  BarWatch& bar = app->engine().addSystem<BarWatch>();
  EXPECT_EQ(drive(R"(
wait-active PrivacypolicyPanel 20s
wait-inactive HouseAd 10rs
tap PrivacyAcceptBtn
wait-active MainMenuCanvas 8s
wait-active DailyRewardPanel 1s        # a fresh install has the first day to collect
tap Day1
tap DailyOkBtn
expect-pref TotalCash 100
expect-text CashText 100
tap PlayBtn
expect-text PlayerNameText RECRUIT
tap Character/NextBtn
wait-active ModeCard2/Lock 1s           # nothing played yet: maps 2 to 4 are locked
tap ModeCard2                           # the lock takes the tap
wait-active Modepenal 0.1s
expect-pref ModeSelected 0
tap ModeCard1
wait-active GunsSelectionPanel 1s
expect-text GunNameText PISTOL
tap SelectBtn
wait 0.1s
wait-inactive HouseAd 10rs
wait-active LevelSelectionPanel 1s
tap Level2                              # locked
expect-pref LevelNo 0
tap Level1
tap NextPlayButton
wait-active LoadingScreen 0.1s
wait-active LevelLoadingScreen/LoadingImage 8s
wait-active TimerObject 10s
expect-text modeTxt SHIPYARD
expect-text lvlTxt 1
quit
)"),
            game::kExitOk)
      << app->error();
  const engine::GameObject* player = engine::GameObject::findWithTag("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->getComponent<game::weaponselector>()->currentWeapon(), 0) << "the pistol the shop left selected";
  EXPECT_GE(bar.values.size(), 4u) << "the bar follows the load's steps rather than jumping to full";
  EXPECT_FLOAT_EQ(*bar.values.rbegin(), 1.0f);
}

}  // namespace

namespace {

TEST_F(FreshInstallFlow, NextThenHomeReturnsToLevelSelectionButTheCompletePanelsHomeToTheMainMenuEverAfter) {
  openMenuWithAMarksman();
  EXPECT_EQ(drive(kPlayAndWinLevelOne + R"(
tap NextBtn
wait-active LoadingPanel 10rs
wait-inactive LoadingPanel 20s
wait 0.5s
expect-text lvlTxt 2
tap PauseBtn
tap PausePanel/PauseHomeBtn
wait-active MainMenuCanvas 10rs
wait 0.1s
wait-active LevelSelectionPanel 0.1s   # a return after Next lands on level selection
expect-text ModeTitle SHIPYARD
quit
)"),
            game::kExitOk)
      << app->error();

  openMenuWithAMarksman();
  EXPECT_EQ(drive(kPlayAndWinLevelOne + R"(
tap CompHomeBtn
wait-active MainMenuCanvas 10rs
wait 0.1s
wait-active MainMenuPanel 0.1s
expect-pref FromGamePlayHome 1
)" + kMenuToLevelOne + R"(
tap PauseBtn
tap PausePanel/PauseHomeBtn
wait-active MainMenuCanvas 10rs
wait 0.1s
wait-active MainMenuPanel 0.1s         # and so every later opening
quit
)"),
            game::kExitOk)
      << app->error();
}

}  // namespace
