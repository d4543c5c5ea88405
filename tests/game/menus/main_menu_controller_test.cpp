// MainMenuController on a small scene that holds what the menu scene gives it: every panel as a plain
// object, the toggle indicators, a coin label, the music and click sources on the controller's own
// object, and a counting ad service. Each open() loads the scene afresh, as a new menu opening does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"
#include "support/counting_ads.h"

namespace {

using namespace engine;
using namespace game;

using test_support::CountingAds;

// Calls the controller's methods directly and compares the whole list of showing panels with the
// expected one, so a panel left on fails a test just as a missing one does. open() notes which
// panels the scene starts with and loads it; build() then creates the objects, applies that list
// and wires them into a new controller. The ad service is optional and outlives scene loads, so
// tests that skip addAds() run without one. Stored keys and the static fromGameplay flag also
// carry over from one open() to the next, which the tests use to imitate returning to the menu.
constexpr float kDt = 0.1f;
// showing() reports panels in this order, so expected lists must follow it: LevelSelectionPanel
// comes before Modepenal even where the latter was shown first. build() looks panels up by the
// same names, and a name missing here would give an empty reference there.
const char* const kPanels[] = {"MainMenuPanel", "GunsSelectionPanel", "LevelSelectionPanel", "Modepenal",
                               "SettingsPanel", "ExitPanel", "Character", "guns", "LevelSelectionNextButton",
                               "LoadingScreen"};
using Shown = std::vector<std::string>;

// The references to panels, sources, label and controller are filled by build(), so they mean
// nothing before the first open() and point to new objects after each later one.
class MainMenuControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installAnalytics(events);
    // The flag is static and outlives a test, so it is reset both before and after each one.
    MainMenuController::fromGameplay = false;
    // Registering the scene only stores the function; build() runs on each load, which is what
    // makes a second open() a new menu.
    engine.scenes().add("Menu", 1, [this](SceneBuild& b) { b.step("menu", [this] { build(); }); });
  }
  void TearDown() override {
    // Removes the recorder from the global slot, so later tests do not log into it.
    installAnalytics(nullptr);
    MainMenuController::fromGameplay = false;
  }

  /// Loads the menu with `shown` as the panels the scene itself shows, and runs its first frame.
  void open(const Shown& shown = {"MainMenuPanel"}) {
    // Must be set before the load, because build() reads it.
    shownAtBuild = shown;
    engine.scenes().load("Menu");
    engine.runFrame(kDt);
  }
  void addAds() {
    GameObject& o = GameObject::create("Ads");
    // Keeps the service alive through the scene load, so addAds() can come before open() and the
    // raw pointer stays valid.
    GameObject::dontDestroyOnLoad(o);
    ads = &o.addComponent<CountingAds>();
  }
  /// Exactly these panels show afterwards.
  void show(const Shown& names) {
    // Switching everything off first is what makes the result exact. Both lookups by at() throw on
    // a name that is not in the table, so a misspelt panel fails loudly.
    for (auto& [name, object] : panels) object->setActive(false);
    for (const std::string& name : names) panels.at(name)->setActive(true);
  }
  // Reads each panel's own switch. The panels are direct children of one canvas, so no panel hides
  // another through its parent.
  Shown showing() const {
    Shown out;
    for (const char* name : kPanels)
      if (panels.at(name)->activeSelf()) out.push_back(name);
    return out;
  }
  // The added half rounds to the nearest frame. Without it a quotient that lands just under a
  // whole number, as 3.8 / 0.1 may, would lose a frame.
  void runSeconds(float s) { engine.runFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
  MainMenuController& menu() { return *controller; }
  AudioSource& music() { return *sources[0]; }
  AudioSource& click() { return *sources[1]; }
  bool indicator(const char* name) const { return indicators.at(name)->activeSelf(); }

  // Declared ahead of the systems because their initialisers use it; members are built in
  // declaration order.
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
  CountingAds* ads = nullptr;
  Shown shownAtBuild;
  std::map<std::string, Ref<GameObject>> panels, indicators;
  Ref<MainMenuController> controller;
  // Index 0 is the music and index 1 the click, in the order build() adds them.
  Ref<AudioSource> sources[2];
  Ref<Text> coins;

 private:
  void build() {
    Canvas& canvas = createCanvas("MainMenuCanvas");
    GameObject& object = canvas.gameObject();
    for (Ref<AudioSource>& s : sources) {
      AudioSource& source = object.addComponent<AudioSource>();
      // One second of a constant tone. Looping keeps the music playing however long a test runs.
      source.setClip(AudioClip::fromSamples("tone", std::vector<int16_t>(44100, 1000), 1, 44100));
      source.setLoop(true);
      // With automatic start off, a playing source proves that the controller started it.
      source.setPlayOnAwake(false);
      s = &source;
    }
    sources[1]->setLoop(false);
    MainMenuController& m = object.addComponent<MainMenuController>();
    m.Click = sources[1]->clip();
    panels.clear();
    for (const char* name : kPanels) panels[name] = createRect(name, canvas.transform()).gameObject();
    // Has to follow the creation of all panels, since it switches each one in the map.
    show(shownAtBuild);
    for (const char* name : {"MusicOff", "MusicOn", "SoundOff", "SoundOn"})
      indicators[name] = createImage(name, canvas.transform()).gameObject();
    m.MainMenuPanel = panels["MainMenuPanel"];
    m.GunsSelectionPanel = panels["GunsSelectionPanel"];
    m.LevelSelectionPanel = panels["LevelSelectionPanel"];
    m.Modepenal = panels["Modepenal"];
    m.SettingsPanel = panels["SettingsPanel"];
    m.ExitPanel = panels["ExitPanel"];
    m.Character = panels["Character"];
    m.guns = panels["guns"];
    m.LevelSelectionNextButton = panels["LevelSelectionNextButton"];
    m.LoadingScreen = panels["LoadingScreen"];
    // The off indicator comes first and the on indicator second, matching the stored values 0 and
    // 1.
    m.MusicToggle = {indicators["MusicOff"], indicators["MusicOn"]};
    m.SoundToggle = {indicators["SoundOff"], indicators["SoundOn"]};
    coins = &createText("CashText", canvas.transform(), "");
    m.TotalCashTexts = {coins, Ref<Text>()};  // a missing label is skipped
    controller = &m;
  }
};

TEST_F(MainMenuControllerTest, AFreshInstallShowsBothSwitchesOnPlaysTheMusicAndZeroCoins) {
  open();
  EXPECT_TRUE(indicator("MusicOn"));
  EXPECT_FALSE(indicator("MusicOff"));
  EXPECT_TRUE(indicator("SoundOn"));
  EXPECT_FALSE(indicator("SoundOff"));
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(coins->text(), "0");
  EXPECT_EQ(MainMenuController::instance.get(), &menu());
  EXPECT_EQ(showing(), Shown{"MainMenuPanel"}) << "a fresh install keeps the scene's own first panel";
}

// One press runs several checks in turn, and their order shows in the rows. Settings over the main
// menu ends with both the main menu and the exit dialog: the main menu opens the dialog first,
// then the settings give way to the main menu. From level selection the press stops at the gun
// shop, because the gun shop's own check has already passed by then.
TEST_F(MainMenuControllerTest, EachBackCheckSeesThePanelsAsTheEarlierChecksLeftThem) {
  struct Case {
    const char* what;
    Shown before, after;
    int interstitials;
  };
  const Case cases[] = {
      {"main menu", {"MainMenuPanel"}, {"ExitPanel"}, 0},
      {"gun shop", {"GunsSelectionPanel", "guns"}, {"Character"}, 0},
      {"level selection: one step only", {"LevelSelectionPanel", "LevelSelectionNextButton"},
       {"GunsSelectionPanel", "guns"}, 1},
      {"settings", {"SettingsPanel"}, {"MainMenuPanel"}, 0},
      {"settings over the main menu", {"MainMenuPanel", "SettingsPanel"}, {"MainMenuPanel", "ExitPanel"}, 0},
      {"exit dialog: nothing", {"ExitPanel"}, {"ExitPanel"}, 0},
      {"character selection: nothing", {"Character"}, {"Character"}, 0},
  };
  addAds();
  open();
  for (const Case& c : cases) {
    show(c.before);
    // The ad object is shared by all rows, so its count starts again for each.
    ads->interstitials = 0;
    menu().BackBtnAction();
    EXPECT_EQ(showing(), c.after) << c.what;
    EXPECT_EQ(ads->interstitials, c.interstitials) << c.what;
  }
}

// No addAds() here: the missing service must not stop the panel switch.
TEST_F(MainMenuControllerTest, BackFromLevelSelectionWithoutAnAdServiceStillGoesBack) {
  open({"LevelSelectionPanel"});
  menu().BackBtnAction();
  EXPECT_EQ(showing(), (Shown{"GunsSelectionPanel", "guns"}));
}

TEST_F(MainMenuControllerTest, TheBackKeyIsTheBackButtonExceptUnderTheLoadingOverlay) {
  open();
  input.injectKey(Key::Escape, true);
  engine.runFrame(kDt);
  // The key goes down for one frame and up for the next, so the later press counts as a new one.
  input.injectKey(Key::Escape, false);
  engine.runFrame(kDt);
  EXPECT_EQ(showing(), Shown{"ExitPanel"});

  // Without the overlay, back from these panels would lead to Character, as the table of back
  // cases shows. With it, nothing may change.
  show({"GunsSelectionPanel", "guns", "LoadingScreen"});
  input.injectKey(Key::Escape, true);
  engine.runFrame(kDt);
  input.injectKey(Key::Escape, false);
  engine.runFrame(kDt);
  EXPECT_EQ(showing(), (Shown{"GunsSelectionPanel", "guns", "LoadingScreen"}));
}

// Commands match by exact text, including case and spaces: "start" works, while "START" and "start
// " do nothing. ModeBack shows the character panel but leaves the mode panel on.
TEST_F(MainMenuControllerTest, MenuAndExitCommandsSwitchTheirPanelsAndUnknownNamesDoNothing) {
  struct Case {
    const char* command;
    Shown before, after;
  };
  const Case menuCases[] = {
      {"start", {"MainMenuPanel"}, {"Character"}},
      {"Settings", {"MainMenuPanel"}, {"SettingsPanel"}},
      {"exit", {"MainMenuPanel"}, {"ExitPanel"}},
      {"ModeBack", {"Modepenal"}, {"Modepenal", "Character"}},
      {"START", {"MainMenuPanel"}, {"MainMenuPanel"}},
      {"", {"MainMenuPanel"}, {"MainMenuPanel"}},
      {"start ", {"MainMenuPanel"}, {"MainMenuPanel"}},
  };
  open();
  for (const Case& c : menuCases) {
    show(c.before);
    menu().MainMenuBtnAction(c.command);
    // The quotes make an empty command or a trailing space visible in a failure message.
    EXPECT_EQ(showing(), c.after) << '"' << c.command << '"';
  }
  for (const char* command : {"Yes", "maybe"}) {
    show({"ExitPanel"});
    menu().ExitBtnAction(command);
    EXPECT_EQ(showing(), Shown{"ExitPanel"}) << command;
  }
  menu().ExitBtnAction("no");
  EXPECT_EQ(showing(), Shown{"MainMenuPanel"});
  show({"Modepenal"});
  menu().ModeSelectionBtnAction("guns");
  EXPECT_EQ(showing(), Shown{"Modepenal"});
  menu().ModeSelectionBtnAction("gun");
  EXPECT_EQ(showing(), (Shown{"LevelSelectionPanel", "Modepenal"})) << "shows level selection, hides nothing";
}

TEST_F(MainMenuControllerTest, GunShopCommandsLogTheClickWhateverTheName) {
  addAds();
  open({"GunsSelectionPanel", "guns"});
  menu().GunSelectionBtnAction("back");
  EXPECT_EQ(showing(), (Shown{"GunsSelectionPanel", "guns"}));
  EXPECT_EQ(ads->interstitials, 0);
  // The click is logged although "back" is no command here and neither a panel nor the ad count
  // changes.
  EXPECT_EQ(events->events.size(), 1u);
  EXPECT_TRUE(events->has("client", "Character_btn_click")) << "the one logged event";
  menu().GunSelectionBtnAction("start");
  EXPECT_EQ(showing(), Shown{"LevelSelectionPanel"});
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(events->events.size(), 2u);
}

// The gun shop's back placement asks for an interstitial only with its remote flag on, and never
// switches a panel itself.
TEST_F(MainMenuControllerTest, TheGunShopBackAdvertShowsOnlyByItsFlag) {
  auto flags = std::make_shared<FixedRemoteConfig>();
  RemoteConfig::install(flags);
  addAds();
  open({"GunsSelectionPanel", "guns"});
  for (bool on : {false, true}) {
    // Changed after the menu has opened, so the flag must be read at the moment of the press.
    flags->values[std::string(remote_keys::kGunSelectionBack)] = on;
    // The count runs on across both rounds, so each one is measured by its difference.
    const int before = ads->interstitials;
    menu().WeaponSelectionToBack();
    EXPECT_EQ(ads->interstitials - before, on ? 1 : 0) << on;
    EXPECT_EQ(showing(), (Shown{"GunsSelectionPanel", "guns"}));
  }
  // The installed configuration is global, so it is removed to keep these flags out of later
  // tests.
  RemoteConfig::install(nullptr);
}

// The level rule turns at 16: returning from a level with 15 stored opens level selection, while
// 16 keeps the main menu. The mode-panel row only hides the main menu, so Modepenal shows because
// the scene had it on. The home key leads to the main menu even at a plain opening.
TEST_F(MainMenuControllerTest, AnOpeningDecidesItsPanelFromTheReturnRules) {
  struct Case {
    const char* what;
    bool fromGameplay;
    int showModePanel, fromGamePlayHome, unlocked;
    Shown shownByScene, after;
  };
  const Case cases[] = {
      {"next from a level", true, 0, 0, 15, {"MainMenuPanel"}, {"LevelSelectionPanel"}},
      {"next with 16 levels open", true, 0, 0, 16, {"MainMenuPanel"}, {"MainMenuPanel"}},
      {"a mode's last level: nothing switched on", true, 1, 0, 3, {"MainMenuPanel", "Modepenal"}, {"Modepenal"}},
      {"home once pressed in a level", true, 0, 1, 3, {"MainMenuPanel"}, {"MainMenuPanel"}},
      {"home, later plain opening", false, 0, 1, 3, {"LevelSelectionPanel"}, {"MainMenuPanel"}},
      {"plain opening keeps the scene's panels", false, 0, 0, 3, {"LevelSelectionPanel"}, {"LevelSelectionPanel"}},
  };
  for (const Case& c : cases) {
    keys::ModeSelected.set(2);
    keys::LevelsUnlocked.set(2, c.unlocked);
    // If the menu read this value instead of mode 2's, the row with 15 would see 29 and miss level
    // selection.
    keys::LevelsUnlocked.set(0, 29);  // another mode's progress does not count
    keys::ShowModePanel.set(c.showModePanel);
    keys::FromGamePlayHome.set(c.fromGamePlayHome);
    MainMenuController::fromGameplay = c.fromGameplay;
    open(c.shownByScene);
    EXPECT_EQ(showing(), c.after) << c.what;
    // An opening uses the flag up, so the next plain opening is not mistaken for a return from a
    // level.
    EXPECT_FALSE(MainMenuController::fromGameplay) << c.what;
  }
}

TEST_F(MainMenuControllerTest, TimedSwitchesLandAfterSevenSecondsAndASecondPressQueuesNothing) {
  struct Case {
    const char* what;
    void (MainMenuController::*press)();
    Shown before, after;
  };
  const Case cases[] = {
      {"mode to levels", &MainMenuController::ModeToLevels, {"Modepenal"}, {"LevelSelectionPanel"}},
      {"gun shop back", &MainMenuController::WeaponSelectionToBackfun, {"GunsSelectionPanel", "guns"},
       {"MainMenuPanel"}},
  };
  open();
  for (const Case& c : cases) {
    show(c.before);
    (menu().*c.press)();
    EXPECT_TRUE(panels["LoadingScreen"]->activeSelf()) << c.what;
    runSeconds(3.0f);
    (menu().*c.press)();  // a second press while the overlay shows
    // The total is now 6.8 s since the first press, so the overlay must still be up; the next step
    // takes it to 7.2 s.
    runSeconds(3.8f);
    EXPECT_TRUE(panels["LoadingScreen"]->activeSelf()) << c.what << ": not before 7 s";
    runSeconds(0.4f);
    EXPECT_EQ(showing(), c.after) << c.what;
    // Puts the starting panels back so that a late second switch would show. A countdown from the
    // press at 3 s would end at 10 s, and the 4 s below run to 11.2 s.
    show(c.before);
    runSeconds(4.0f);
    EXPECT_EQ(showing(), c.before) << c.what << ": the second press switched again";
    (menu().*c.press)();
    runSeconds(7.2f);
    EXPECT_EQ(showing(), c.after) << c.what << ": a later press works again";
  }
}

TEST_F(MainMenuControllerTest, TheSwitchesFlipTheirKeysAndTheMusicAndClickFollowThem) {
  // Only 1 means on. The toggle therefore takes 2 to 1 and not to 0, and the next toggle takes 1
  // to 0.
  keys::Sound.set(2);
  open();
  EXPECT_TRUE(indicator("SoundOff")) << "2 is not on";
  EXPECT_FALSE(indicator("SoundOn"));
  menu().ClickEffect();
  EXPECT_FALSE(click().isPlaying()) << "no click unless Sound is 1";
  menu().SoundToggleFunction();
  EXPECT_EQ(keys::Sound.get(), 1);
  EXPECT_TRUE(indicator("SoundOn"));
  menu().ClickEffect();
  EXPECT_TRUE(click().isPlaying());
  // The tone lasts a second, so it is stopped here; otherwise the check after the next toggle
  // would still hear this click.
  click().stop();
  menu().SoundToggleFunction();
  EXPECT_EQ(keys::Sound.get(), 0);
  menu().ClickEffect();
  EXPECT_FALSE(click().isPlaying());

  EXPECT_TRUE(music().isPlaying());
  menu().MusicToggleFunction();
  EXPECT_EQ(keys::Music.get(), 0);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(indicator("MusicOff"));
  menu().MusicToggleFunction();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(indicator("MusicOn"));
}

TEST_F(MainMenuControllerTest, CoinLabelsShowTheStoredTotalWhenAsked) {
  keys::TotalCash.set(1250);
  open();
  EXPECT_EQ(coins->text(), "1250");
  keys::TotalCash.set(40);
  // No copy of the total is pushed to the label when the key changes, so code that changes the
  // coins has to call UpdateCashTexts().
  EXPECT_EQ(coins->text(), "1250") << "labels change only when asked";
  menu().UpdateCashTexts();
  EXPECT_EQ(coins->text(), "40");
}

}  // namespace
