/*
 * Builds the main menu's panels as object trees under the canvas and connects them to one
 * MainMenuController. Each public builder makes a panel, wires its buttons and stores the panel in
 * a controller field, where button actions look it up when tapped. Taps go through onMenuTap,
 * except the day buttons and the congratulations OK, which call DailyRewardController directly.
 * The controller's object must already carry its two audio sources when the settings panel is
 * built, because the sound tab takes them by index. Two small components handle timed display: one
 * hides the share message, the other fills the loading bar.
 */
#include "game/scenes/main_menu_panels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/audio/music_setting.h"
#include "game/audio/sounds_control.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/menus/daily_reward_controller.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/secondary_menu_scene.h"
#include "game/services/ads_show.h"
#include "game/services/share_link.h"
#include "game/settings/options_page.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using namespace game::ui;

const Vec2 kSideButton{380, 120};
const Vec2 kPlayButton{520, 170};
constexpr float kSideGap = 22;
const Vec4 kTabIdle{0.2f, 0.23f, 0.28f, 1.0f};
// Shared by the tab bodies and the options page, so the page is laid out for the same area it is
// placed in.
const Vec2 kSettingsBody{1500, 520};

/// Shows a line for a few real seconds (the share confirmation), then hides itself.
class Toast : public engine::Component {
 public:
  Ref<Text> line;

  // Shows the message and restarts the countdown. The old countdown is stopped first, otherwise it
  // would cut the new message short: with a 3 second toast, a second message at 2 seconds would
  // vanish at 3 instead of staying until 5.
  void say(const std::string& message) {
    // The toast is built switched off and its countdown switches it off again, so it has to be
    // active before the coroutine starts on it.
    gameObject().setActive(true);
    if (line) line->setText(message);
    stopAllCoroutines();
    startCoroutine(hideLater());
  }

 private:
  engine::Task hideLater() {
    co_await engine::WaitForSecondsRealtime(kShareToastSeconds);
    gameObject().setActive(false);
  }
};

/// The loading overlay's bar: fills over the controller's timed switch, from empty at each showing.
class OverlayBar : public engine::Component {
 public:
  Ref<engine::UiImage> fill;

  // The same overlay object is reused, so the time goes back to zero here, and drawing at once
  // keeps the previous showing's full bar from appearing.
  void onEnable() override { shown_ = 0.0f, draw(); }
  void update() override {
    shown_ += engine::Time::deltaTime();
    draw();
  }

 private:
  void draw() {
    // The fill is the share of the overlay time that has passed, so half the time gives 0.5. The
    // clamp holds the bar at full if the overlay stays up longer.
    if (fill) fill->setFillAmount(std::min(1.0f, shown_ / MainMenuController::kLoadingOverlaySeconds));
  }
  float shown_ = 0.0f;
};

// The text box is 1.4 times the font size high: the default 72 gives 100.8, and the 80 used by the
// dialogs gives 112.
Text& heading(Transform& parent, const std::string& name, const std::string& text, Vec2 at, float size = 72) {
  Text& t = label(name, parent, text, size, {1100, size * 1.4f}, TextAnchor::MiddleCenter, true);
  t.setColor(kGold);
  pin(t, kTop, at, {1100, size * 1.4f});
  return t;
}

/// A button pinned by `at` of itself to the same point of its parent.
engine::Button& placedButton(Transform& parent, const std::string& name, const std::string& caption, Vec2 at,
                             Vec2 offset, Vec2 size, Vec4 colour) {
  engine::Button& b = button(name, parent, caption, size, colour);
  pin(b, at, offset, size);
  return b;
}

/// The column of link buttons at the bottom right, from the bottom up.
void linkButtons(Transform& panel, MainMenuController& menu) {
  // The command is the exact string MainMenuBtnAction receives, so a change here has to be matched
  // in the controller.
  const struct {
    const char* name;
    const char* caption;
    const char* command;
  } links[] = {{"PrivacyBtn", "PRIVACY", "policy"}, {"RateBtn", "RATE US", "rate"}, {"MoreGamesBtn", "MORE GAMES", "more"}};
  // The offsets come out as 40, 182 and 324, a step of 120 + 22. The caller places the share
  // button at 40 + 3 * 142 = 466, the next slot, so adding a link means raising that 3 as well.
  float y = 40;
  for (const auto& link : links) {
    engine::Button& b = placedButton(panel, link.name, link.caption, kBottomRight, {-40, y}, kSideButton, kBlueButton);
    // The command is copied into a string the listener owns, so the tap does not depend on this
    // local table.
    onMenuTap(b, menu, [command = std::string(link.command)](MainMenuController& m) { m.MainMenuBtnAction(command); });
    y += kSideButton.y + kSideGap;
  }
}

// Wires the share path: a tap calls GameLinkShare, and a confirmation from the share sheet is
// passed to the toast, which shows its text. The toast belongs to the panel, not to the button, so
// it can sit at the bottom centre.
void shareButton(Transform& panel, MainMenuController& menu, const LinkSettings& links, float y) {
  engine::Button& b = placedButton(panel, "ShareBtn", "SHARE", kBottomRight, {-40, y}, kSideButton, kOrangeButton);
  ShareLink& share = b.gameObject().addComponent<ShareLink>();
  share.setUrl(links.store);

  engine::UiImage& box = window("ShareToast", panel, {900, 100}, {0, 0}, kHudBack);
  pin(box, kBottom, {0, 240}, {900, 100});
  Toast& toast = box.gameObject().addComponent<Toast>();
  toast.line = &label("ShareToastText", box.transform(), "", 44, {900, 100});
  // Hidden until the first confirmation; say switches it on.
  box.gameObject().setActive(false);

  auto sheet = std::make_shared<PlatformShareSheet>();
  // The listener holds the toast as a Ref and tests it, because a confirmation can arrive after
  // the menu has been torn down.
  sheet->setConfirmationListener([t = Ref<Toast>(&toast)](const std::string& message) {
    if (t) t->say(message);
  });
  share.setShareSheet(sheet);
  onMenuTap(b, menu, [s = Ref<ShareLink>(&share)](MainMenuController&) {
    if (s) s->GameLinkShare();
  });
}

void coinLabel(Transform& parent, MainMenuController& menu, const std::string& name) {
  engine::UiImage& box = window(name + "Box", parent, {380, 110}, {0, 0}, kHudBack);
  pin(box, kTopRight, {-40, -30}, {380, 110});
  // Shows the stored total at once, before anything refreshes the label. The number is
  // right-aligned and the caption below left-aligned in the same 340 wide area, which leaves 20
  // free at each side of the 380 box.
  Text& coins = label(name, box.transform(), std::to_string(keys::TotalCash.get()), 56, {340, 110},
                      TextAnchor::MiddleRight, true);
  coins.setColor(kGold);
  pin(coins, kCentre, {0, 0}, {340, 110});
  label(name + "Caption", box.transform(), "COINS", 36, {340, 110}, TextAnchor::MiddleLeft).setColor(kMuted);
  // Appended, not assigned: the list is shared with the coin labels of other panels, such as the
  // gun shop's.
  menu.TotalCashTexts.emplace_back(&coins);
}

/// Two indicators in one spot, [0] off and [1] on; a tap on either flips the switch.
void switchPair(Transform& parent, const std::string& name, float y, MainMenuController& menu,
                std::array<Ref<GameObject>, 2>& indicators, void (MainMenuController::*flip)()) {
  // The caption depends on this exact name; a name other than "Music" reads SOUND.
  Text& caption = label(name + "Label", parent, name == "Music" ? "MUSIC" : "SOUND", 52, {360, 120},
                        TextAnchor::MiddleLeft, true);
  pin(caption, kTopLeft, {80, y}, {360, 120});
  // The order fixes the meaning of the indicator index, so Off has to stay first. Both buttons get
  // the same position and size and are left active here; which one shows is decided through the
  // stored references.
  const struct {
    const char* suffix;
    const char* caption;
    Vec4 colour;
  } states[] = {{"Off", "OFF", kRedButton}, {"On", "ON", kGreenButton}};
  for (size_t i = 0; i < 2; ++i) {
    engine::Button& b = placedButton(parent, name + states[i].suffix, states[i].caption, kTopLeft, {420, y},
                                     {260, 120}, states[i].colour);
    // Both buttons call the same flip method, so the result depends on the controller's state and
    // not on which of the two was tapped.
    onMenuTap(b, menu, [flip](MainMenuController& m) { (m.*flip)(); });
    indicators[i] = b.gameObject();
  }
}

engine::Slider& volumeSlider(Transform& parent, const std::string& name, float y) {
  engine::Slider& s = engine::createSlider(name, parent, {640, 80});
  // The switch beside it is 120 high and the slider 80, so moving it down by 20 centres it on the
  // row: for y = -40 the switch covers -40 to -160 and the slider -60 to -140.
  pin(s, kTopLeft, {740, y - 20}, {640, 80});
  s.setRange(0.0f, 1.0f);
  return s;
}

void soundTab(Transform& tab, MainMenuController& menu) {
  switchPair(tab, "Music", -40, menu, menu.MusicToggle, &MainMenuController::MusicToggleFunction);
  switchPair(tab, "Sound", -200, menu, menu.SoundToggle, &MainMenuController::SoundToggleFunction);
  // On the canvas object, not the hidden tab: the sources follow the stored levels from the opening.
  MusicSetting& levels = menu.gameObject().addComponent<MusicSetting>();
  // The sliders sit in the tab while the component that uses them sits on the canvas object, so
  // they are handed over by pointer.
  levels.musicSlider = &volumeSlider(tab, "MusicSlider", -40);
  levels.soundSlider = &volumeSlider(tab, "SoundSlider", -200);
  // Taken by the order in which they were added: index 0 is the menu music and index 1 the click.
  // Adding another source before these two would put the sliders on the wrong sounds, and at()
  // throws if there are fewer than two.
  const auto sources = menu.gameObject().getComponents<engine::AudioSource>();
  levels.music = sources.at(0);
  levels.sound = sources.at(1);
  levels.musicSlider->onValueChanged().addListener([m = Ref<MusicSetting>(&levels)](float v) {
    if (m) m->musicVolume(v);
  });
  levels.soundSlider->onValueChanged().addListener([m = Ref<MusicSetting>(&levels)](float v) {
    if (m) m->soundVolume(v);
  });
}

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

void controlsTab(Transform& tab, MainMenuController& menu) {
  Text& caption = label("AutoShootLabel", tab, "AUTO SHOOT", 52, {520, 120}, TextAnchor::MiddleLeft, true);
  pin(caption, kTopLeft, {80, -40}, {520, 120});
  // The stored value 1 means on; any other value reads OFF.
  engine::Button& b = placedButton(tab, "AutoShootBtn", onOff(keys::AutoShoot.get() == 1), kTopLeft, {620, -40},
                                   {260, 120}, kBlueButton);
  // The button's caption is taken to be its first child, so this relies on how button() orders
  // what it makes.
  Ref<Text> state = b.gameObject().transform().child(0).gameObject().getComponent<Text>();
  onMenuTap(b, menu, [state](MainMenuController& m) {
    if (auto* control = m.getComponent<SoundsControl>()) control->AutoHeadShot();
    // The label rereads the stored key instead of flipping its own text, so it shows what was
    // really saved, even if no SoundsControl was found.
    if (state) state->setText(onOff(keys::AutoShoot.get() == 1));
  });
  Text& help = label("ControlsHelp", tab,
                     "Left stick moves, right side looks. Auto shoot fires while the sight rests on an enemy.", 36,
                     {1300, 200}, TextAnchor::UpperLeft);
  help.setWrap(true);
  help.setColor(kMuted);
  pin(help, kTopLeft, {80, -200}, {1300, 200});
}

// The unused parameter keeps the signature that the tab table needs. settingsTabs also recognises
// the OPTIONS page by this function's address.
void optionsTab(Transform& tab, MainMenuController&) { buildOptionsPage(tab, kSettingsBody); }

void aboutTab(Transform& tab, MainMenuController& menu) {
  Text& about = label("AboutText", tab, "BREACHLINE - a first-person shooter. Made by Breachline Games.", 40,
                      {1300, 120}, TextAnchor::MiddleLeft);
  pin(about, kTopLeft, {80, -40}, {1300, 120});
  engine::Button& policy = placedButton(tab, "SettingsPrivacyBtn", "PRIVACY POLICY", kTopLeft, {80, -200},
                                        {520, 120}, kBlueButton);
  onMenuTap(policy, menu, [](MainMenuController& m) { m.MainMenuBtnAction("policy"); });
}

/// The tabs: a button with its highlight mark, and its sub-panel in the window's body. The controller
/// switches the first three sub-panels; the OPTIONS page is switched here beside them.
void settingsTabs(Transform& window, MainMenuController& menu) {
  // The order here sets the indices in the controller's lists. All four marks go into
  // SettingTopButtons, but OPTIONS is left out of SettingPanels, so ABOUT is mark 3 and panel 2.
  const struct {
    const char* name;
    const char* caption;
    void (*fill)(Transform&, MainMenuController&);
  } tabs[] = {{"SoundTab", "SOUND", soundTab},
              {"ControlsTab", "CONTROLS", controlsTab},
              {"OptionsTab", "OPTIONS", optionsTab},
              {"AboutTab", "ABOUT", aboutTab}};
  constexpr float kTabWidth = 340, kTabPitch = 360;
  // Tabs are collected first and wired in a second loop, because each tap handler captures the
  // OPTIONS page by value and that reference is filled only partway through the first loop.
  std::vector<std::pair<engine::Button*, std::pair<Ref<GameObject>, Ref<GameObject>>>> built;  // tab, mark, body
  Ref<GameObject> options;
  for (size_t i = 0; i < std::size(tabs); ++i) {
    // Centres the row: the four tabs land at -540, -180, 180 and 540, with 20 between them. The
    // 1.5 is half of the tab count less one and has to follow the number of tabs.
    const float x = kTabPitch * (static_cast<float>(i) - 1.5f);
    engine::Button& tab = placedButton(window, std::string(tabs[i].name) + "Btn", tabs[i].caption, kTop,
                                       {x, -165}, {kTabWidth, 120}, kTabIdle);
    engine::UiImage& mark = engine::createImage("Mark", tab.transform(), {kTabWidth, 12}, kGold);
    pin(mark, kBottom, {0, 0}, {kTabWidth, 12});
    engine::RectTransform& body = engine::createRect(tabs[i].name, window, kSettingsBody);
    // In the 900 high window the body reaches from 40 to 560 above the bottom and the tab buttons
    // from 615 to 735, so the two do not overlap.
    pin(body, kBottom, {0, 40}, kSettingsBody);
    tabs[i].fill(body.transform(), menu);
    menu.SettingTopButtons.emplace_back(mark.gameObject());
    if (tabs[i].fill == optionsTab) options = body.gameObject();
    else menu.SettingPanels.emplace_back(body.gameObject());
    built.push_back({&tab, {Ref<GameObject>(mark.gameObject()), Ref<GameObject>(body.gameObject())}});
  }
  for (auto& [tab, shown] : built)
    onMenuTap(*tab, menu, [mark = shown.first, body = shown.second, options](MainMenuController& m) {
      m.ActiveArea(mark);
      // OPTIONS is not among the controller's sub-panels, so the controller gets an empty
      // reference for it and the next line switches the page itself. For the other tabs that line
      // hides it.
      m.ActivePAnels(body == options ? Ref<GameObject>() : body);
      if (options) options->setActive(body == options);
    });
  // Opens on SOUND. Index 0 is that tab in both lists as long as nothing was added to them before
  // this builder ran.
  menu.ActiveArea(menu.SettingTopButtons[0]);
  menu.ActivePAnels(menu.SettingPanels[0]);
  options->setActive(false);
}

// Builds one day's cell and registers it with the controller. `day` counts from 0 and indexes
// kDailyRewardCoins, so it has to stay below that array's length; the captions show day + 1.
void dayButton(Transform& row, DailyRewardController& daily, int day) {
  const Vec2 size{210, 300};
  engine::Button& b = button("Day" + std::to_string(day + 1), row, "", size, kTabIdle);
  // Day 3 is the middle one, so the seven cells run from -690 to 690. With their width of 210 they
  // take up 1590 of the row's 1700.
  pin(b, kCentre, {(static_cast<float>(day) - 3.0f) * 230.0f, 0}, size);
  Text& title = label("DayText", b.transform(), "DAY " + std::to_string(day + 1), 40, {210, 70},
                      TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -10}, {210, 70});
  Text& coins = label("DayCoins", b.transform(), std::to_string(kDailyRewardCoins[day]), 52, {210, 80},
                      TextAnchor::MiddleCenter, true);
  coins.setColor(kGold);
  pin(coins, kCentre, {0, 10}, {210, 80});
  // The claim and claimed marks share one spot, and both are left active here; the controller gets
  // them separately to choose between them.
  engine::UiImage& claim = engine::createImage("Claim", b.transform(), {190, 60}, kGreenButton);
  pin(claim, kBottom, {0, 14}, {190, 60});
  label("ClaimText", claim.transform(), "CLAIM", 36, {190, 60}, TextAnchor::MiddleCenter, true);
  engine::UiImage& claimed = engine::createImage("Claimed", b.transform(), {190, 60}, kGreyButton);
  pin(claimed, kBottom, {0, 14}, {190, 60});
  label("ClaimedText", claimed.transform(), "CLAIMED", 32, {190, 60}, TextAnchor::MiddleCenter, true);
  // The controller plays the click itself, so the tap goes to it directly.
  b.onClick().addListener([d = Ref<DailyRewardController>(&daily), coinsToPay = kDailyRewardCoins[day]] {
    if (d) d->RewardAddBtnAction(coinsToPay);
  });
  // The three lists grow together, once per call, so calling in day order keeps the same index for
  // a day's button and both of its marks.
  daily.DailyRewardBtns.emplace_back(&b);
  daily.Claim.emplace_back(claim.gameObject());
  daily.Claimed.emplace_back(claimed.gameObject());
}

void congratulations(Transform& panelTransform, DailyRewardController& daily) {
  // A child of the reward panel, so it is hidden along with it; the dark backing covers the days
  // behind the message.
  GameObject& message = panel("CongratulationsPanel", panelTransform, {0, 0, 0, 0.7f});
  engine::UiImage& box = window("CongratulationsWindow", message.transform(), {1000, 520});
  heading(box.transform(), "CongratulationsText", "CONGRATULATIONS!", {0, -50}, 80);
  Text& line = label("CongratulationsLine", box.transform(), "The coins are yours.", 48, {900, 80});
  pin(line, kCentre, {0, 20}, {900, 80});
  engine::Button& ok = placedButton(box.transform(), "DailyOkBtn", "OK", kBottom, {0, 40}, {360, 130}, kGreenButton);
  ok.onClick().addListener([d = Ref<DailyRewardController>(&daily)] {
    if (d) d->OK();
  });
  daily.CongratulationsPanel = message;
}

}  // namespace

void onMenuTap(engine::Button& b, MainMenuController& menu, MenuAction action) {
  // The action is moved into the listener, so callers can pass short-lived lambdas, but whatever
  // those capture has to stay valid until the tap.
  b.onClick().addListener([m = Ref<MainMenuController>(&menu), action = std::move(action)] {
    if (!m) return;
    m->ClickEffect();
    action(*m);
  });
}

void buildMainMenuPanel(Transform& canvas, MainMenuController& menu, const LinkSettings& links) {
  GameObject& p = panel("MainMenuPanel", canvas, {0, 0, 0, 0.12f});
  // Switched on explicitly, as the menu opens here. The opening reward check also reads this
  // panel's active flag.
  p.setActive(true);
  Transform& t = p.transform();
  Text& title = label("Title", t, "BREACHLINE", 130, {1000, 170}, TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -40}, {1000, 170});
  coinLabel(t, menu, "CashText");

  engine::Button& daily = placedButton(t, "DailyRewardBtn", "DAILY", kTopLeft, {40, -30}, kSideButton, kOrangeButton);
  // The reward panel is built after this one, so its field is still empty now; the action reads it
  // at the tap.
  onMenuTap(daily, menu, [](MainMenuController& m) {
    if (m.DailyRewardPanel) m.DailyRewardPanel->setActive(true);
    if (m.MainMenuPanel) m.MainMenuPanel->setActive(false);
  });
  // PLAY covers 40 to 210 from the bottom, so the train button at 40 + 170 + 22 = 232 leaves one
  // gap above it.
  engine::Button& play = placedButton(t, "PlayBtn", "PLAY", kBottom, {0, 40}, kPlayButton, kGreenButton);
  onMenuTap(play, menu, [](MainMenuController& m) { m.MainMenuBtnAction("start"); });
  // The secondary screens, where the train missions are played from; above PLAY.
  engine::Button& train = placedButton(t, "TrainMissionsBtn", "TRAIN MISSIONS", kBottom,
                                       {0, 40 + kPlayButton.y + kSideGap}, {kPlayButton.x, 130}, kBlueButton);
  onMenuTap(train, menu, [](MainMenuController&) { scenes::startLoad(kSecondaryMenuScene, true); });
  engine::Button& settings = placedButton(t, "SettingsBtn", "SETTINGS", kBottomLeft, {40, 40 + kSideButton.y + kSideGap},
                                          kSideButton, kGreyButton);
  onMenuTap(settings, menu, [](MainMenuController& m) { m.MainMenuBtnAction("Settings"); });
  engine::Button& exit = placedButton(t, "ExitBtn", "EXIT", kBottomLeft, {40, 40}, kSideButton, kRedButton);
  onMenuTap(exit, menu, [](MainMenuController& m) { m.MainMenuBtnAction("exit"); });
  linkButtons(t, menu);
  shareButton(t, menu, links, 40 + 3 * (kSideButton.y + kSideGap));

  menu.MainMenuPanel = p;
  menu.MoreGamesURL = links.developer;
  menu.RateUsURL = links.rate;
  menu.PrivacyPolicyURL = links.privacyPolicy;
}

void buildSettingsPanel(Transform& canvas, MainMenuController& menu) {
  GameObject& p = panel("SettingsPanel", canvas);
  engine::UiImage& box = window("SettingsWindow", p.transform(), {1560, 900});
  heading(box.transform(), "SettingsTitle", "SETTINGS", {0, -20});
  engine::Button& back = placedButton(box.transform(), "SettingsBackBtn", "BACK", kTopLeft, {30, -20}, {240, 120},
                                      kGreyButton);
  onMenuTap(back, menu, [](MainMenuController& m) { m.BackBtnAction(); });
  // Needs the controller's audio sources in place, since filling the SOUND tab fetches them.
  settingsTabs(box.transform(), menu);
  menu.SettingsPanel = p;
}

void buildExitPanel(Transform& canvas, MainMenuController& menu) {
  GameObject& p = panel("ExitPanel", canvas);
  engine::UiImage& box = window("ExitWindow", p.transform(), {1000, 540});
  heading(box.transform(), "ExitTitle", "QUIT THE GAME?", {0, -60}, 80);
  Text& line = label("ExitLine", box.transform(), "Your progress is saved.", 44, {900, 70});
  line.setColor(kMuted);
  pin(line, kCentre, {0, 20}, {900, 70});
  // The two buttons are 360 wide and centred 220 to either side, which leaves 80 between them.
  engine::Button& yes = placedButton(box.transform(), "ExitYesBtn", "YES", kBottom, {-220, 50}, {360, 140}, kRedButton);
  onMenuTap(yes, menu, [](MainMenuController& m) { m.ExitBtnAction("yes"); });
  engine::Button& no = placedButton(box.transform(), "ExitNoBtn", "NO", kBottom, {220, 50}, {360, 140}, kGreenButton);
  onMenuTap(no, menu, [](MainMenuController& m) { m.ExitBtnAction("no"); });
  menu.ExitPanel = p;
}

void buildDailyRewardPanel(Transform& canvas, MainMenuController& menu) {
  GameObject& p = panel("DailyRewardPanel", canvas, {0, 0, 0, 0.7f});
  // The controller sits on the panel itself, because the opening check finds it with getComponent
  // on DailyRewardPanel.
  DailyRewardController& daily = p.addComponent<DailyRewardController>();
  engine::UiImage& box = window("DailyRewardWindow", p.transform(), {1700, 680});
  heading(box.transform(), "DailyRewardTitle", "DAILY REWARD", {0, -30});
  engine::RectTransform& row = engine::createRect("Days", box.transform(), {1700, 300});
  pin(row, kCentre, {0, -10}, {1700, 300});
  Text& hint = label("DailyRewardHint", box.transform(), "A new day to collect every day you play.", 40, {1500, 70});
  hint.setColor(kMuted);
  pin(hint, kBottom, {0, 40}, {1500, 70});
  // kCycleDays must not exceed the seven entries of kDailyRewardCoins, which dayButton indexes
  // with this counter.
  for (int day = 0; day < DailyRewardController::kCycleDays; ++day) dayButton(row.transform(), daily, day);
  engine::Button& close = placedButton(box.transform(), "DailyCloseBtn", "CLOSE", kTopRight, {-30, -20}, {240, 120},
                                       kGreyButton);
  // Undoes what the DAILY button does, so exactly one of the two panels is shown after either tap.
  onMenuTap(close, menu, [](MainMenuController& m) {
    if (m.DailyRewardPanel) m.DailyRewardPanel->setActive(false);
    if (m.MainMenuPanel) m.MainMenuPanel->setActive(true);
  });
  // Built after the reward window so that it is drawn on top of it.
  congratulations(p.transform(), daily);
  menu.DailyRewardPanel = p;
}

void buildLoadingScreen(Transform& canvas, MainMenuController& menu) {
  // Fully opaque, unlike the see-through dialog backings, so no menu panel shows behind the load.
  GameObject& p = panel("LoadingScreen", canvas, {0.03f, 0.04f, 0.06f, 1.0f});
  p.addComponent<ADsShow>();
  Text& caption = label("LoadingText", p.transform(), "LOADING...", 72, {900, 110}, TextAnchor::MiddleCenter, true);
  pin(caption, kCentre, {0, 80}, {900, 110});
  engine::UiImage& track = window("LoadingBarBack", p.transform(), {1000, 40}, {0, -40}, kGreyButton);
  engine::UiImage& fill = engine::createImage("LoadingBarFill", track.transform(), {1000, 40}, kGold);
  rectOf(fill).stretchToParent();
  // The image keeps the full size of the track and is revealed from the left by its fill amount,
  // the one value OverlayBar changes.
  fill.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  p.addComponent<OverlayBar>().fill = &fill;
  menu.LoadingScreen = p;
}

}  // namespace game
