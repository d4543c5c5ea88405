// The secondary home screen, its settings and exit panels and the play overlay.
#include "game/secondary/home_screen.h"

#include "game/core/scene_flow.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/exitmenu.h"
#include "game/secondary/secondary_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using namespace game::ui;
using secondary_ui::onTap;

const Vec2 kMenuButton{560, 130};
constexpr float kMenuStep = 150;

engine::Button& menuButton(GameObject& panel, const char* name, const char* caption, Vec4 colour, int row) {
  engine::Button& b = button(name, panel.transform(), caption, kMenuButton, colour);
  pin(b, kCentre, {0, 60 - row * kMenuStep}, kMenuButton);
  return b;
}

void buildHomePanel(engine::Transform& canvas, MainMenu& menu) {
  GameObject& home = panel("MainMenuPanel", canvas, {0.02f, 0.04f, 0.08f, 0.35f});
  home.setActive(true);
  menu.MainMenuPanel = menu.MainMnu = &home;
  Text& name = label("GameTitle", home.transform(), "BREACHLINE", 120, {1200, 170}, TextAnchor::MiddleCenter, true);
  name.setColor(kGold);
  pin(name, kTop, {0, -170}, {1200, 170});  // under the top row of MAIN MENU and the coins
  secondary_ui::coinsLabel(home.transform());
  const Ref<MainMenu> m(&menu);
  onTap(menuButton(home, "PlayButton", "PLAY", kGreenButton, 0), [m] {
    m->ButtonSound();
    m->PlayButton();
  });
  onTap(menuButton(home, "SettingButton", "SETTINGS", kBlueButton, 1), [m] {
    m->ButtonSound();
    m->Setting();
  });
  onTap(menuButton(home, "ExitButton", "EXIT", kRedButton, 2), [m] {
    m->ButtonSound();
    m->Exit(true);
  });
  // The way back to the main flow.
  engine::Button& main = button("MainFlowButton", home.transform(), "MAIN MENU", {340, 120}, kGreyButton);
  pin(main, kTopLeft, {40, -30}, {340, 120});
  onTap(main, [m] {
    m->ButtonSound();
    scenes::startLoad(scenes::MainMenuBuildIndex, true);
  });
}

void buildSettingPanel(engine::Transform& canvas, MainMenu& menu) {
  GameObject& settings = panel("SettingPanel", canvas);
  menu.SettingPanel = &settings;
  engine::UiImage& box = window("Window", settings.transform(), {900, 560});
  pin(label("Title", box.transform(), "SETTINGS", 64, {800, 110}, TextAnchor::MiddleCenter, true), kTop, {0, -30},
      {800, 110});
  Text& note = label("Note", box.transform(), "MUSIC AND EFFECTS FOLLOW THE MAIN MENU'S SOUND SETTINGS", 34, {800, 160});
  note.setColor(kMuted);
  pin(note, kCentre, {0, 20}, {800, 160});
  engine::Button& close = button("CloseButton", box.transform(), "CLOSE", {360, 130}, kGreenButton);
  pin(close, kBottom, {0, 40}, {360, 130});
  const Ref<MainMenu> m(&menu);
  onTap(close, [m] {
    m->ButtonSound();
    m->ClosePanel(m->SettingPanel);
    m->OpenPanel(m->MainMnu);
  });
}

void buildExitPanel(engine::Transform& canvas, MainMenu& menu) {
  GameObject& exit = panel("ExitPanel", canvas);
  menu.ExitPanel = &exit;
  Exitmenu& exitMenu = exit.addComponent<Exitmenu>();
  engine::UiImage& box = window("Window", exit.transform(), {900, 460});
  pin(label("Question", box.transform(), "QUIT THE GAME?", 64, {800, 140}, TextAnchor::MiddleCenter, true), kTop,
      {0, -50}, {800, 140});
  engine::Button& yes = button("YesButton", box.transform(), "YES", {340, 130}, kRedButton);
  pin(yes, kBottom, {-190, 50}, {340, 130});
  engine::Button& no = button("NoButton", box.transform(), "NO", {340, 130}, kGreenButton);
  pin(no, kBottom, {190, 50}, {340, 130});
  const Ref<Exitmenu> e(&exitMenu);
  onTap(yes, [e] {
    e->BtnSound();
    e->GameExit();
  });
  const Ref<MainMenu> m(&menu);
  onTap(no, [m] {
    m->ButtonSound();
    m->Exit(false);
  });
}

void buildPlayOverlay(engine::Transform& canvas, MainMenu& menu) {
  GameObject& loading = panel("MyLoading", canvas, {0.0f, 0.0f, 0.0f, 0.85f});
  menu.MyLoading = &loading;
  pin(label("Text", loading.transform(), "LOADING...", 72, {900, 120}, TextAnchor::MiddleCenter, true), kCentre,
      {0, 0}, {900, 120});
}

}  // namespace

MainMenu& buildHomeScreen(engine::Transform& canvas) {
  MainMenu& menu = canvas.gameObject().addComponent<MainMenu>();
  buildHomePanel(canvas, menu);
  buildSettingPanel(canvas, menu);
  buildExitPanel(canvas, menu);
  buildPlayOverlay(canvas, menu);
  return menu;
}

}  // namespace game
