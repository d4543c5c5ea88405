// The secondary home screen, its settings panel (sound levels and switch), the exit panel and the
// play overlay.
#include "game/secondary/home_screen.h"

#include "engine/ui/slider.h"
#include "game/audio/main_menu_sound.h"
#include "game/audio/music_setting.h"
#include "game/audio/sound_on_off.h"
#include "game/core/scene_flow.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/exitmenu.h"
#include "game/secondary/secondary_ui.h"
#include "game/settings/options_page.h"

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

// The settings window: a row per control, its caption on the left and the control beside it.
const Vec2 kSettingWindow{1240, 860};
const Vec2 kRowCaption{340, 120};
const Vec2 kSlider{720, 120};
const Vec2 kSwitchButton{260, 120};
constexpr float kCaptionX = 70;
constexpr float kControlX = 440;
constexpr float kHandleWidth = 48;
// Each row's top, down from the window's top.
constexpr float kMusicRow = -180;
constexpr float kSoundRow = -330;
constexpr float kSwitchRow = -480;
const Vec4 kTrack{0.28f, 0.31f, 0.36f, 1.0f};

void rowCaption(engine::Transform& box, const char* name, const char* caption, float y) {
  pin(label(name, box, caption, 52, kRowCaption, TextAnchor::MiddleLeft, true), kTopLeft, {kCaptionX, y},
      kRowCaption);
}

/// Stretches `rect` along its parent's middle band.
void toMiddleBand(engine::RectTransform& rect) {
  rect.setAnchors({0.0f, 0.35f}, {1.0f, 0.65f});
  rect.setSizeDelta({0.0f, 0.0f});
}

void passTaps(engine::Slider& slider, const char* path) {
  slider.transform().find(path)->gameObject().getComponent<engine::UiImage>()->setRaycastTarget(false);
}

/// A level slider whose whole height takes the finger: a clear touch area (its "Background") with
/// a thin track and fill through the middle and a narrow handle, which all let the taps through
/// to the touch area.
engine::Slider& levelSlider(engine::Transform& box, const char* name, float y) {
  engine::Slider& s = engine::createSlider(name, box, kSlider);
  pin(s, kTopLeft, {kControlX, y}, kSlider);
  s.setRange(0.0f, 1.0f);
  engine::UiImage& area = *s.transform().find("Background")->gameObject().getComponent<engine::UiImage>();
  area.setColor({0, 0, 0, 0});
  engine::UiImage& track = engine::createImage("Track", area.transform(), kSlider, kTrack);
  track.setRaycastTarget(false);
  toMiddleBand(rectOf(track));
  toMiddleBand(*s.transform().find("Fill Area")->gameObject().getComponent<engine::RectTransform>());
  s.handleRect()->setSizeDelta({kHandleWidth, 0.0f});
  passTaps(s, "Fill Area/Fill");
  passTaps(s, "Handle Slide Area/Handle");
  return s;
}

/// The two level sliders, bound to the music and the click through `levels`.
void levelSliders(engine::Transform& box, MusicSetting& levels, const MainMenuSound& sounds) {
  rowCaption(box, "MusicLabel", "MUSIC", kMusicRow);
  rowCaption(box, "SoundLabel", "EFFECTS", kSoundRow);
  levels.musicSlider = &levelSlider(box, "MusicSlider", kMusicRow);
  levels.soundSlider = &levelSlider(box, "SoundSlider", kSoundRow);
  levels.music = sounds.music;
  levels.sound = sounds.sound;
  const Ref<MusicSetting> l(&levels);
  levels.musicSlider->onValueChanged().addListener([l](float v) {
    if (l) l->musicVolume(v);
  });
  levels.soundSlider->onValueChanged().addListener([l](float v) {
    if (l) l->soundVolume(v);
  });
}

/// The sound switch: SoundOnBtn shows while sound is on and a tap on it turns sound off,
/// SoundOffBtn the reverse. The sliders then show the levels the switch stored, and the click
/// sounds only when it is on again.
void soundSwitch(engine::Transform& box, SoundOnOff& onOff, MusicSetting& levels, const MainMenuSound& sounds) {
  rowCaption(box, "SwitchLabel", "SOUND", kSwitchRow);
  onOff.music = sounds.music;
  onOff.sound = sounds.sound;
  const Ref<SoundOnOff> o(&onOff);
  const Ref<MusicSetting> l(&levels);
  const struct {
    const char* name;
    const char* caption;
    Vec4 colour;
    void (SoundOnOff::*turn)();
    engine::Ref<engine::Button> SoundOnOff::*field;
  } states[] = {{"SoundOnBtn", "ON", kGreenButton, &SoundOnOff::SoundOFF, &SoundOnOff::SoundOn},
                {"SoundOffBtn", "OFF", kRedButton, &SoundOnOff::SoundON, &SoundOnOff::SoundOff}};
  for (const auto& state : states) {
    engine::Button& b = button(state.name, box, state.caption, kSwitchButton, state.colour);
    pin(b, kTopLeft, {kControlX, kSwitchRow}, kSwitchButton);
    onOff.*state.field = &b;
    onTap(b, [o, l, turn = state.turn] {
      if (!o || !l) return;
      ((*o).*turn)();
      l->UpdateUI();
      MainMenuSound::playSceneClick();
    });
  }
}

void buildSettingPanel(engine::Transform& canvas, MainMenu& menu, SoundOnOff& onOff, MusicSetting& levels,
                       const MainMenuSound& sounds) {
  GameObject& settings = panel("SettingPanel", canvas);
  menu.SettingPanel = &settings;
  engine::UiImage& box = window("Window", settings.transform(), kSettingWindow);
  pin(label("Title", box.transform(), "SETTINGS", 64, {800, 110}, TextAnchor::MiddleCenter, true), kTop, {0, -30},
      {800, 110});
  levelSliders(box.transform(), levels, sounds);
  soundSwitch(box.transform(), onOff, levels, sounds);
  engine::Button& options = button("OptionsButton", box.transform(), "OPTIONS", {360, 120}, kBlueButton);
  pin(options, kTopRight, {-kCaptionX, kSwitchRow}, {360, 120});
  buildOptionsSheet(canvas, "Setting", options);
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

MainMenu& buildHomeScreen(engine::Transform& canvas, const MainMenuSound& sounds) {
  // Start order at the opening: the sound switch turns sound on (both levels 0.6), the menu's
  // start-up levels then have the last word (effects at 0.5), and the sliders show what is stored.
  GameObject& holder = canvas.gameObject();
  SoundOnOff& onOff = holder.addComponent<SoundOnOff>();
  MainMenu& menu = holder.addComponent<MainMenu>();
  MusicSetting& levels = holder.addComponent<MusicSetting>();
  buildHomePanel(canvas, menu);
  buildSettingPanel(canvas, menu, onOff, levels, sounds);
  buildExitPanel(canvas, menu);
  buildPlayOverlay(canvas, menu);
  return menu;
}

}  // namespace game
