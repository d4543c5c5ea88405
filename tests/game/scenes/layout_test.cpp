// The HUD and panels on the screens of landscape phones, from 16:9 to 21:9, with and without a
// notch's safe-area inset: every control and label lies in the safe area, the HUD's boxes do not
// cover one another, the touch controls take taps where they are drawn, each panel's buttons sit
// inside its window without overlapping, and panel backdrops still dim the whole screen; the same
// for the splash's privacy panel and the level loading screen.
#include "engine/input/touch/touch_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "game/core/input_names.h"
#include "game/core/saved_keys.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

bool inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of the pixel layout
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: spans 0..10 and
// 10..20 are apart, 0..10 and 9..20 are not.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string str(const Rect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + "]";
}

class Layout : public GameplaySceneFixture {
 protected:
  // The name has to belong to an object with a RectTransform, since the pointer found is used
  // directly.
  Rect rectOf(const std::string& name) { return find<RectTransform>(name)->screenRect(); }

  /// No two of `names` cover one another, and each lies inside `area`.
  void expectApartAndInside(const std::vector<std::string>& names, const Rect& area, const std::string& where) {
    // Starting j after i takes each pair once; the 18 HUD names give 153 pairs. The width is
    // checked as well because a box that was never laid out could have no size and still lie
    // inside the area.
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_GT(rectOf(names[i]).width(), 10.0f) << where << ": " << names[i] << " is laid out";
      EXPECT_TRUE(inside(rectOf(names[i]), area)) << where << ": " << names[i] << " " << str(rectOf(names[i]));
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_FALSE(overlap(rectOf(names[i]), rectOf(names[j]))) << where << ": " << names[i] << " and " << names[j];
    }
  }
};

TEST_F(Layout, HudAndPanelsFitLandscapePhoneScreens) {
  GameManager& gm = load(0, 0);
  const std::vector<std::string> hud = {"ModeBox",  "TimerObject",  "KillsBox",  "HeadShotsBox",   "PauseBtn",
                                        "AutoShootToggle", "MoveJoystick", "FireBtn", "AimBtn",   "ReloadBtn",
                                        "GrenadeBtn", "JumpBtn",   "CrouchBtn",   "MeleeBtn",  "NextGunBtn",
                                        "PrevGunBtn", "WeaponBox", "HealthBack"};
  struct Panel {
    GameObject* object;
    std::vector<std::string> buttons;
  };
  const std::vector<Panel> panels = {
      {gm.PausePanel.get(), {"ResumeBtn", "PauseRestartBtn", "PauseHomeBtn"}},
      {gm.MissionCompPanel.get(), {"CompHomeBtn", "CompRetryBtn", "_2xBtn", "NextBtn"}},
      {gm.MissionFailPanel.get(), {"FailHomeBtn", "FailRetryBtn"}},
      {gm.RevivePanel.get(), {"ReviveCloseBtn", "CountdownRing"}},
      {gm.unlockguns.get(), {"ClaimGunBtn", "GunSkipBtn"}},
  };
  // The controls that take taps; boxes that only show something, such as KillsBox, are left out.
  const std::vector<std::string> touchTargets = {"PauseBtn", "AutoShootToggle", "MoveJoystick", "FireBtn", "AimBtn",
                                                 "ReloadBtn", "GrenadeBtn", "JumpBtn", "CrouchBtn", "MeleeBtn",
                                                 "NextGunBtn", "PrevGunBtn"};
  UiSystem& ui = *engine.system<UiSystem>();
  keys::AutoShoot.set(0);  // the fire button shows only while automatic fire is off
  runSeconds(kDt);
  for (const char* insets : {"0,0,0,0", "0.06,0,0.03,0.04", "0,0.05,0.07,0"})
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1560, 720), Vec2(1920, 1080), Vec2(2340, 1080), Vec2(2520, 1080)}) {
      // No frame runs between setting the size and insets and reading the rectangles, so the UI
      // has to give up-to-date rectangles at once.
      ui.setScreenSize(screen);
      ui.setSafeAreaInsets(*parseSafeAreaInsets(insets));
      const Rect whole{Vec2(0.0f), screen};
      const Rect safe = ui.safeRect();
      const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " inset " + insets;
      expectApartAndInside(hud, safe, where);
      for (const std::string& name : touchTargets) {
        GameObject* hit = ui.hitTest(rectOf(name).centre());
        // The object hit may be the control itself or a direct child of it, such as a picture or
        // label lying on top.
        EXPECT_TRUE(hit && (hit->name() == name || hit->transform().parent()->gameObject().name() == name))
            << where << ": a tap on " << name << " reaches " << (hit ? hit->name() : "nothing");
      }
      for (const Panel& p : panels) {
        // Panels are opened one at a time and closed again below. One left open could cover the
        // HUD, and the tap checks for the next screen size would then hit the panel.
        p.object->setActive(true);
        const Rect window = p.object->transform().find("Window")->gameObject().getComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(inside(window, safe)) << where << ": " << p.object->name();
        // The window is centred in the safe area, not on the screen; with unequal insets on
        // opposite sides the two centres differ. The backdrop is the opposite case and must have
        // the size of the whole screen, whatever the insets.
        EXPECT_NEAR(window.centre().x, safe.centre().x, 0.5f) << where << ": " << p.object->name() << " is centred";
        EXPECT_NEAR(window.centre().y, safe.centre().y, 0.5f) << where << ": " << p.object->name() << " is centred";
        EXPECT_EQ(p.object->getComponent<RectTransform>()->screenRect().size(), whole.size())
            << where << ": the backdrop of " << p.object->name() << " dims the whole screen";
        expectApartAndInside(p.buttons, window, where + " " + p.object->name());
        p.object->setActive(false);
      }
    }
}

TEST_F(Layout, ThePrivacyPanelAndTheLevelLoadingScreenFitLandscapePhoneScreens) {
  struct Screen {
    std::string scene;
    std::vector<std::string> shown, buttons, parts;  // parts: none covers another
  };
  // Buttons and parts are separate lists because each list is checked for overlaps within itself.
  // A button drawn on PrivacyWindow would count as covering it if the two shared a list.
  const Screen screens[] = {
      {"Splash", {}, {"PrivacyPolicyBtn", "PrivacyAcceptBtn"}, {"PrivacyWindow"}},
      {"Gameplay", {"LoadingPanel", "TabToContinueBtn"}, {"TabToContinueBtn"},
       {"LoadingSlider", "LoadingPanel/LoadingText", "TabToContinueBtn"}},
  };
  UiSystem& ui = *engine.system<UiSystem>();
  for (const Screen& s : screens) {
    engine.scenes().load(s.scene);
    runSeconds(kDt);
    for (const std::string& name : s.shown) find(name)->setActive(true);
    for (const char* insets : {"0,0,0,0", "0.06,0,0.03,0.04"})
      for (const Vec2 screen : {Vec2(1280, 720), Vec2(1680, 720), Vec2(1920, 1080), Vec2(2520, 1080)}) {
        ui.setScreenSize(screen);
        ui.setSafeAreaInsets(*parseSafeAreaInsets(insets));
        const std::string where = s.scene + " " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        expectApartAndInside(s.buttons, ui.safeRect(), where);
        expectApartAndInside(s.parts, ui.safeRect(), where);
        // The least height is 120 pixels on a screen 1080 high and shrinks with the screen: at 720
        // it is 80, and the half pixel of slack lets 79.5 pass.
        for (const std::string& b : s.buttons)
          EXPECT_GE(rectOf(b).height() + 0.5f, 120.0f * screen.y / 1080.0f) << where << ": " << b << " is big enough";
      }
  }
}

TEST_F(Layout, EveryHudTouchButtonHoldsAButtonThatScriptsMayName) {
  load(0, 0);
  const std::vector<std::string> known = gameInputNames().buttons;
  int buttons = 0;
  // Goes through the engine's objects instead of a list of names, so a touch button added to the
  // HUD later is checked without a change here. The count keeps the test from passing when the
  // loop finds no button at all.
  for (GameObject* o : engine.objects())
    if (const auto* touch = o->getComponent<engine::TouchButton>()) {
      ++buttons;
      EXPECT_NE(std::find(known.begin(), known.end(), touch->buttonName()), known.end())
          << o->name() << " holds '" << touch->buttonName() << "', which a driver script could not name";
    }
  EXPECT_GT(buttons, 0) << "the HUD has its touch buttons";
}

}  // namespace
}  // namespace scene_test
