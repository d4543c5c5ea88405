// The way from the main menu to the secondary screens and back, in the game's real scenes: the
// TRAIN MISSIONS button of the main menu panel loads "SecondaryMenu", whose MAIN MENU button brings
// the main menu back; and the panel's buttons keep clear of one another at 16:9 and 21:9.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "main_menu_fixture.h"

namespace main_menu_test {
namespace {

class TrainMissionsWayTest : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    claimedToday();  // the menu opens on its panel
  }
  std::string activeScene() { return engine.scenes().active().name; }
  void runUntilScene(const std::string& name) {
    for (int i = 0; i < 200 && activeScene() != name; ++i) engine.runFrame(kDt);
  }
};

TEST_F(TrainMissionsWayTest, TrainMissionsLeadsToTheSecondaryScreensAndMainMenuBack) {
  open();
  tap("TrainMissionsBtn");
  runUntilScene("SecondaryMenu");
  ASSERT_EQ(activeScene(), "SecondaryMenu");
  engine.runFrames(2, kDt);
  tap("MainFlowButton");
  runUntilScene("MainMenu");
  EXPECT_EQ(activeScene(), "MainMenu");
}

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(TrainMissionsWayTest, TheMainMenuPanelsButtonsKeepClearOfOneAnother) {
  open();
  GameObject* panel = find("MainMenuPanel");
  ASSERT_TRUE(panel);
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(1680, 720)}) {
    ui.setScreenSize(screen);
    const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    std::vector<std::pair<std::string, Rect>> placed;
    for (Button* b : panel->getComponentsInChildren<Button>()) {
      const Rect r = b->getComponent<RectTransform>()->screenRect();
      for (const auto& [other, rect] : placed) EXPECT_FALSE(overlap(r, rect)) << where << ": " << b->name() << " covers " << other;
      placed.emplace_back(b->name(), r);
    }
  }
}

}  // namespace
}  // namespace main_menu_test
