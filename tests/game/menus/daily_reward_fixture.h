// The daily reward panel built the way the menu scene builds it: a main menu controller with its
// panel and a coin label, and the "DailyRewardPanel" with seven day buttons (each with its "Claim"
// and "Claimed" marks, paying the day's coins on click) and a "CongratulationsPanel" whose OK
// button closes the claim. Each open() loads the scene afresh, as a new opening of the menu does;
// `today` is the device's local clock the panel reads. Runs in UTC so saved texts are fixed.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/menus/daily_reward_controller.h"
#include "game/menus/main_menu_controller.h"

namespace daily_test {

using namespace engine;
using namespace game;

inline constexpr std::array<int, DailyRewardController::kCycleDays> kDayCoins = {100, 200, 300, 400, 500, 750, 1000};

inline Ticks at(int year, int month, int day, int hour = 12, int minute = 0) {
  return ticksFromCivil({year, month, day, hour, minute, 0});
}

class DailyRewardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) previousZone_ = zone;
    setenv("TZ", "UTC0", 1);
    tzset();
    engine.addSystem<UiSystem>(engine);
    engine.scenes().add("DailyMenu", 1, [this](SceneBuild& build) { build.step("menu", [this] { buildMenu(); }); });
  }
  void TearDown() override {
    if (previousZone_) setenv("TZ", previousZone_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  /// Opens the menu scene at local time `today` and runs its first frame.
  void open() {
    engine.scenes().load("DailyMenu");
    engine.runFrame(0.02f);
  }

  DailyRewardController& panel() { return *controller; }
  Button& day(int i) { return *dayButtons[i]; }
  bool claimMark(int i) const { return claimMarks[i]->activeSelf(); }
  bool claimedMark(int i) const { return claimedMarks[i]->activeSelf(); }
  std::string coinLabel() const { return coinText->text(); }
  void pressOK() { okButton->press(); }

  Engine engine;
  Ticks today = at(2026, 12, 25);
  Ref<DailyRewardController> controller;
  Ref<GameObject> panelObject, congratulations, mainMenuPanel;
  Ref<Text> coinText;
  Ref<Button> okButton;
  std::array<Ref<Button>, DailyRewardController::kCycleDays> dayButtons;
  std::array<Ref<GameObject>, DailyRewardController::kCycleDays> claimMarks, claimedMarks;

 private:
  void buildMenu() {
    Canvas& canvas = createCanvas("MainMenuCanvas");
    MainMenuController& menu = canvas.gameObject().addComponent<MainMenuController>();
    mainMenuPanel = createRect("MainMenuPanel", canvas.transform()).gameObject();
    mainMenuPanel->setActive(false);
    coinText = createText("CashText", mainMenuPanel->transform(), std::to_string(keys::TotalCash.get()));
    menu.MainMenuPanel = mainMenuPanel;
    menu.TotalCashTexts = {coinText};

    panelObject = createRect("DailyRewardPanel", canvas.transform()).gameObject();
    DailyRewardController& daily = panelObject->addComponent<DailyRewardController>();
    daily.localClock = [this] { return today; };
    for (int i = 0; i < DailyRewardController::kCycleDays; ++i) buildDay(daily, i);
    congratulations = createRect("CongratulationsPanel", panelObject->transform()).gameObject();
    okButton = &createButton("OK", congratulations->transform(), "OK");
    okButton->onClick().addListener([&daily] { daily.OK(); });
    congratulations->setActive(false);
    daily.CongratulationsPanel = congratulations;
    controller = &daily;
  }

  void buildDay(DailyRewardController& daily, int i) {
    Button& b = createButton("Day" + std::to_string(i + 1), panelObject->transform(), "");
    b.onClick().addListener([&daily, coins = kDayCoins[i]] { daily.RewardAddBtnAction(coins); });
    claimMarks[i] = createImage("Claim", b.transform()).gameObject();
    claimedMarks[i] = createImage("Claimed", b.transform()).gameObject();
    dayButtons[i] = &b;
    daily.DailyRewardBtns.push_back(&b);
    daily.Claim.push_back(claimMarks[i]);
    daily.Claimed.push_back(claimedMarks[i]);
  }

  std::optional<std::string> previousZone_;
};

}  // namespace daily_test
