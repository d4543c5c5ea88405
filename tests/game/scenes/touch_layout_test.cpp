// The touch controls of the gameplay HUD and of the train mission's HUD on phone screens from 16:9
// to 21:9, with and without a notch's inset: each is big enough for a thumb (120 of the 1080 design units, the look area aside), keeps
// 16 units from every other, stays inside the safe area, the fire button is the biggest button,
// and nothing tappable or drawn covers the centre third of the view, where the player aims; the
// left-handed mirror keeps all of that with every thumb control on the other side.
#include <set>

#include "engine/input/touch/touch_control.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/settings/control_settings.h"
#include "game/train/objectives_panel.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

constexpr float kDesignHeight = 1080.0f;
constexpr float kMinSide = 120.0f;
constexpr float kMinGap = 16.0f;
constexpr float kSlack = 0.5f;  // rounding of the pixel layout

/// How far apart two boxes are: the widest gap along either axis (negative when they overlap).
float gapBetween(const Rect& a, const Rect& b) {
  return std::max({b.min.x - a.max.x, a.min.x - b.max.x, b.min.y - a.max.y, a.min.y - b.max.y});
}

bool overlap(const Rect& a, const Rect& b) { return gapBetween(a, b) < 0.0f; }

std::string str(const Rect& r) {
  return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " .. " +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

bool underAny(const GameObject& o, const std::set<std::string>& names) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (names.count(t->gameObject().name())) return true;
  return false;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

class TouchLayout : public GameplaySceneFixture {
 protected:
  Rect rectOf(const GameObject& o) { return o.getComponent<RectTransform>()->screenRect(); }

  /// Every control of the HUD canvas `hud` a finger can use, as the scene has them now.
  std::vector<GameObject*> touchControls(const std::string& hud) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.objects())
      if (o->activeInHierarchy() && underAny(*o, {hud}) &&
          (o->getComponent<TouchControl>() || o->getComponent<Selectable>()))
        out.push_back(o);
    return out;
  }

  /// Size, spacing, the inset and the fire button's lead, in pixels of `unit` per design unit.
  void expectThumbSized(const std::string& hud, const std::string& where, float unit, const Rect& safe) {
    const std::vector<GameObject*> controls = touchControls(hud);
    const Rect fire = rectOf(*find("FireBtn"));
    for (size_t i = 0; i < controls.size(); ++i) {
      const std::string& name = controls[i]->name();
      const Rect r = rectOf(*controls[i]);
      EXPECT_TRUE(inside(r, safe)) << where << ": " << name << " " << str(r) << " keeps out of the inset";
      if (name == "LookPad") continue;
      EXPECT_GE(std::min(r.width(), r.height()), kMinSide * unit - kSlack) << where << ": " << name << " " << str(r);
      if (name != "FireBtn" && name != "MoveJoystick") {
        EXPECT_GT(fire.width() * fire.height(), r.width() * r.height()) << where << ": FIRE is bigger than " << name;
      }
      for (size_t j = i + 1; j < controls.size(); ++j) {
        if (controls[j]->name() == "LookPad") continue;
        const Rect other = rectOf(*controls[j]);
        EXPECT_GE(gapBetween(r, other), kMinGap * unit - kSlack)
            << where << ": " << name << " " << str(r) << " and " << controls[j]->name() << " " << str(other);
      }
    }
  }

  /// Nothing drawn or tappable in the centre third but what belongs there.
  void expectCentreClear(const std::string& where, Vec2 screen) {
    // The crosshair and hit markers belong in the centre; the look area is the view itself.
    const std::set<std::string> meantForTheCentre = {"LookPad",   "AIM",       "AimEdges",
                                                     "RotateImage", "HitMarker", "HeadHitMarker"};
    const Rect centreThird{screen / 3.0f, screen * (2.0f / 3.0f)};
    for (GameObject* o : engine.objects()) {
      const auto* g = o->getComponent<Graphic>();
      if (!g || !g->enabled() || !o->activeInHierarchy() || underAny(*o, meantForTheCentre)) continue;
      if (g->color().a <= 0.0f && !g->raycastTarget()) continue;
      EXPECT_FALSE(overlap(rectOf(*o), centreThird))
          << where << ": " << o->name() << " " << str(rectOf(*o)) << " covers the centre third";
    }
  }

  /// The HUD `hud` holds `expected` and suits thumbs on every phone shape, with and without insets.
  void expectPhoneLayouts(const std::string& hud, const std::set<std::string>& expected) {
    std::set<std::string> found;
    for (GameObject* o : touchControls(hud)) found.insert(o->name());
    for (const std::string& name : expected) EXPECT_TRUE(found.count(name)) << name << " is on the HUD";
    UiSystem& ui = *engine.system<UiSystem>();
    for (const Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(2520, 1080)})
      for (const char* insets : {"0,0,0,0", "132,0,132,0", "0,0,132,63"}) {
        ui.setScreenSize(screen);
        ui.setSafeAreaInsets(*parseSafeAreaInsets(insets));
        const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " " + insets;
        expectThumbSized(hud, where, screen.y / kDesignHeight, ui.safeRect());
        expectCentreClear(where, screen);
      }
  }
};

TEST_F(TouchLayout, ControlsSuitThumbsAndLeaveTheCentreClearOnPhoneScreens) {
  load(0, 0);
  keys::AutoShoot.set(0);  // the fire button shows only while automatic fire is off
  runSeconds(kDt);
  expectPhoneLayouts("HUD", {"MoveJoystick", "LookPad", "FireBtn", "AimBtn", "ReloadBtn", "GrenadeBtn", "MeleeBtn",
                             "JumpBtn", "CrouchBtn", "NextGunBtn", "PrevGunBtn", "PauseBtn", "AutoShootToggle"});
}

TEST_F(TouchLayout, TheLeftHandedMirrorPutsEveryThumbControlOnTheOtherSide) {
  load(0, 0);
  keys::AutoShoot.set(0);
  UiSystem& ui = *engine.system<UiSystem>();
  const Vec2 screen{2340, 1080};
  ui.setScreenSize(screen);
  ui.setSafeAreaInsets(*parseSafeAreaInsets("0,0,0,0"));
  runSeconds(kDt);
  const std::set<std::string> switches = {"PauseBtn", "AutoShootToggle"};  // they stay at the top right
  std::vector<std::pair<GameObject*, Rect>> before;
  for (GameObject* o : touchControls("HUD"))
    if (!switches.count(o->name())) before.emplace_back(o, rectOf(*o));
  controlSettings().leftHanded = true;
  runSeconds(kDt);
  for (const auto& [o, was] : before) {
    const Rect now = rectOf(*o);
    EXPECT_NEAR(now.min.x, screen.x - was.max.x, 1.0f) << o->name() << " " << str(was) << " -> " << str(now);
    EXPECT_NEAR(now.min.y, was.min.y, 1.0f) << o->name();
    EXPECT_NEAR(now.width(), was.width(), 1.0f) << o->name();
  }
  expectPhoneLayouts("HUD", {"MoveJoystick", "LookPad", "FireBtn", "AimBtn", "ReloadBtn", "GrenadeBtn", "MeleeBtn",
                             "JumpBtn", "CrouchBtn", "NextGunBtn", "PrevGunBtn", "PauseBtn", "AutoShootToggle"});
  ui.setScreenSize(screen);
  ui.setSafeAreaInsets(*parseSafeAreaInsets("0,0,0,0"));
  controlSettings().leftHanded = false;
  runSeconds(kDt);
  for (const auto& [o, was] : before) EXPECT_NEAR(rectOf(*o).min.x, was.min.x, 1.0f) << o->name() << " comes back";
  controlSettings() = {};
}

TEST_F(TouchLayout, ThePlayersLayoutAndButtonSizeMoveTheControlsLiveWithWhatTheyHold) {
  load(0, 0);
  UiSystem& ui = *engine.system<UiSystem>();
  ui.setScreenSize({1920, 1080});
  ui.setSafeAreaInsets(*parseSafeAreaInsets("0,0,0,0"));
  runSeconds(kDt);
  std::vector<std::pair<GameObject*, Rect>> built;
  for (GameObject* o : touchControls("HUD")) built.emplace_back(o, rectOf(*o));
  const float knobBuilt = rectOf(*find("MoveJoystick/Knob")).width();
  const float captionBuilt = find("JumpBtn/Text")->getComponent<Text>()->fontSize();

  touchSettings().layout = {{"JumpBtn", {{-700, 0}, 1.2f, 0.5f}}};
  touchSettings().buttonScale = 1.05f;
  runSeconds(kDt);
  const Rect jump = rectOf(*find("JumpBtn"));
  EXPECT_NEAR(jump.centre().x, 1920 - 160 * 1.05f - 700, 0.5f);
  EXPECT_NEAR(jump.centre().y, 480 * 1.05f, 0.5f);
  EXPECT_NEAR(jump.width(), 150 * 1.05f * 1.2f, 0.5f);
  EXPECT_NEAR(find("JumpBtn/Text")->getComponent<Text>()->fontSize(), captionBuilt * 1.05f * 1.2f, 1e-3f);
  EXPECT_NEAR(find("JumpBtn")->getComponent<Graphic>()->color().a, 0.45f * 0.5f, 1e-4f);
  EXPECT_NEAR(rectOf(*find("MoveJoystick/Knob")).width(), knobBuilt * 1.05f, 0.5f) << "the knob grows with its stick";

  controlSettings().leftHanded = true;
  runSeconds(kDt);
  EXPECT_NEAR(rectOf(*find("JumpBtn")).centre().x, 160 * 1.05f + 700, 0.5f) << "mirrored with the player's move";

  controlSettings() = {};
  touchSettings() = {};
  runSeconds(kDt);
  for (const auto& [o, was] : built) {
    EXPECT_NEAR(rectOf(*o).min.x, was.min.x, 0.5f) << o->name() << " is back where it was built";
    EXPECT_NEAR(rectOf(*o).width(), was.width(), 0.5f) << o->name();
  }
  EXPECT_NEAR(find("JumpBtn")->getComponent<Graphic>()->color().a, 0.45f, 1e-4f);
}

TEST_F(TouchLayout, TheTrainMissionsControlsSuitThumbsToo) {
  engine.scenes().load("TrainMission");
  runSeconds(0.1f);
  ASSERT_NE(ObjectivePanelController::instance, nullptr);
  ObjectivePanelController::instance->OK();  // the briefing read: the view is the player's
  runSeconds(0.5f);
  expectPhoneLayouts("TrainHud", {"LookPad", "FireBtn", "PauseBtn", "CameraView0", "CameraView1", "CameraView2"});
}

}  // namespace
}  // namespace scene_test
