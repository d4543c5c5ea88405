// The secondary screens as a player meets them: one driven flow from the home screen through the
// gun shop, the train mode and a level to the train scene, and every screen's controls inside the
// safe area of landscape phones from 16:9 to 21:9, apart from one another and big enough to tap.
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "secondary_fixture.h"

namespace secondary_test {
namespace {

// Covers the screens as a whole rather than one rule at a time. The first test chains real taps,
// with each step relying on the screen the previous one left open, and ends by reading the saved
// keys after the scene change. The second walks a table of panels, shows them one at a time, and
// measures their rectangles under several screen sizes and safe areas using the two rectangle
// helpers between the tests.
TEST_F(SecondaryFixture, APlayerGoesFromHomeToATrainMission) {
  // Without this scene, picking a level in the train mode would load MainMenu instead.
  addTrainScene();
  open();
  tap("MainMenuPanel/PlayButton");
  // Just past the play button's wait of 3.5 seconds.
  runSeconds(3.6);
  ASSERT_TRUE(showing("GunsSelection"));
  tap("GunsSelection/SelectButton");  // the first gun is owned
  EXPECT_TRUE(gunsDataAssets()[0]->Selected);
  ASSERT_TRUE(showing("ModeSelection"));
  tap("ModeSelection/BackButton");
  ASSERT_TRUE(showing("GunsSelection")) << "back from the modes returns to the gun shop";
  tap("GunsSelection/SelectButton");
  tap("ModeSelection/Mode" + std::to_string(ModeSelection::kTrainMode + 1));
  ASSERT_TRUE(showing("LevelSelection"));
  tap("LevelSelection/Level1");
  runUntilScene("Train");
  EXPECT_EQ(activeScene(), "Train");
  EXPECT_EQ(keys::Mode_no.get(), 4);
  EXPECT_EQ(keys::Level_No.get(), 0);
}

bool inside(const Rect& inner, const Rect& outer) {
  // Half a pixel of tolerance, so that rounding in the scaled layout does not count as leaving the
  // area.
  constexpr float kSlack = 0.5f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
  // Strict comparisons let neighbours share an edge: spans 0 to 100 and 100 to 200 do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// One row of the layout table. Control names are paths below the panel, and a panel may have
// several rows when its controls depend on its state.
struct Screen {
  const char* panel;
  std::vector<std::string> controls;  // shown together
  std::vector<std::string> buttons;   // of those, the ones a finger taps
};

TEST_F(SecondaryFixture, EveryScreenFitsLandscapePhones) {
  const std::vector<std::string> guns = {"Gun1", "Gun2", "Gun3", "Gun4", "Gun5"};
  // Takes the first list by value, so the shared shop lists stay unchanged when a row adds its own
  // buttons.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> shopCommon =
      with({"BackButton", "CoinsBox", "Title", "GunName", "PrevButton", "NextGunButton", "Ratings"}, guns);
  const std::vector<std::string> shopButtons = with({"BackButton", "PrevButton", "NextGunButton"}, guns);
  // The two GunsSelection rows depend on their order: the loop selects gun 0 for the first, which
  // shows SelectButton, and gun 1 for the second, which shows the buying controls.
  const Screen screens[] = {
      {"MainMenuPanel",
       {"GameTitle", "CoinsBox", "PlayButton", "SettingButton", "ExitButton", "MainFlowButton"},
       {"PlayButton", "SettingButton", "ExitButton", "MainFlowButton"}},
      {"GunsSelection", with(shopCommon, {"SelectButton"}), with(shopButtons, {"SelectButton"})},
      {"GunsSelection", with(shopCommon, {"BuyButton", "rwdgunbtn", "GunsPrice", "PriceText"}),
       with(shopButtons, {"BuyButton", "rwdgunbtn"})},
      {"ModeSelection", {"BackButton", "Title", "Mode1", "Mode2", "Mode3", "Mode4"},
       {"BackButton", "Mode1", "Mode2", "Mode3", "Mode4"}},
      {"LevelSelection",
       {"BackButton", "Title", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8",
        "Level9", "Level10"},
       {"BackButton", "Level1", "Level5", "Level6", "Level10"}},
      {"ExitPanel", {"Window/Question", "Window/YesButton", "Window/NoButton"}, {"Window/YesButton", "Window/NoButton"}},
      {"SettingPanel",
       {"Window/Title", "Window/MusicLabel", "Window/MusicSlider", "Window/SoundLabel", "Window/SoundSlider",
        "Window/SwitchLabel", "Window/SoundOnBtn", "Window/CloseButton"},
       {"Window/MusicSlider", "Window/SoundSlider", "Window/SoundOnBtn", "Window/CloseButton"}},
  };
  open();
  home().MainMenuPanel->setActive(false);
  int shopVariant = 0;
  for (const Screen& s : screens) {
    GameObject* panel = named(s.panel);
    ASSERT_TRUE(panel) << s.panel;
    panel->setActive(true);
    if (std::string(s.panel) == "GunsSelection") shop().SelectGuns(shopVariant++);  // owned, then locked
    engine.runFrame(kDt);
    for (const char* insets : {"0,0,0,0", "0.05,0,0.04,0.03"})
      for (const Vec2 size : {Vec2(1280, 720), Vec2(1680, 720), Vec2(1920, 1080), Vec2(2520, 1080)}) {
        // No frame runs between these changes and the measurements, so the rectangles read below
        // have to follow the new size and insets at once.
        ui->setScreenSize(size);
        ui->setSafeAreaInsets(*parseSafeAreaInsets(insets));
        const Rect safe = ui->safeRect();
        // Scales heights to a screen 1080 high. At 720 the factor is 1.5, so a button passes the
        // check below from about 79.7 pixels.
        const float toReference = 1080.0f / size.y;
        const std::string where = std::string(s.panel) + " at " + std::to_string(int(size.x)) + "x" +
                                  std::to_string(int(size.y)) + " inset " + insets;
        std::vector<Rect> rects;
        for (const std::string& name : s.controls) {
          GameObject* o = named(std::string(s.panel) + "/" + name);
          // Stops the test on a missing control, which also keeps rects in step with s.controls
          // for the messages of the pair check.
          ASSERT_TRUE(o && o->activeInHierarchy()) << where << ": " << name << " shows";
          rects.push_back(o->getComponent<RectTransform>()->screenRect());
          EXPECT_TRUE(inside(rects.back(), safe)) << where << ": " << name;
        }
        for (size_t i = 0; i < rects.size(); ++i)
          for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i], rects[j])) << where << ": " << s.controls[i] << " and " << s.controls[j];
        for (const std::string& name : s.buttons) {
          const Rect r = named(std::string(s.panel) + "/" + name)->getComponent<RectTransform>()->screenRect();
          EXPECT_GE(r.height() * toReference, 119.5f) << where << ": " << name << " is tall enough to tap";
          GameObject* hit = ui->hitTest(r.centre());
          // The hit may be the control itself or a direct child lying over its centre. For
          // "Window/YesButton" the name compared is "YesButton"; without a slash, rfind gives
          // npos, adding 1 wraps to 0, and the whole name is used.
          EXPECT_TRUE(hit && (hit->name() == name.substr(name.rfind('/') + 1) ||
                              hit->transform().parent()->gameObject().name() == name.substr(name.rfind('/') + 1)))
              << where << ": " << name << " takes its taps";
        }
      }
    // Hidden again so that it cannot cover the next panel and take its hits.
    panel->setActive(false);
  }
}

}  // namespace
}  // namespace secondary_test
