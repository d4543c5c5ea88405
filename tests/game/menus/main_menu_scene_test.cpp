// The real "MainMenu" scene in a headless engine (input, silent audio, UI, the game's scenes), played
// through taps on its buttons: which panel an opening shows, the settings switches and sliders
// against the menu's music and click sources, the daily reward claimed from its panel, and the walk
// through the selection screens' stand-ins and back.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "main_menu_fixture.h"
#include "support/names_doc.h"

namespace main_menu_test {
namespace {

// Plays the full menu scene by tapping named objects and checks panels, labels, saved keys and the
// two audio sources. Keys are stored before open(), since the opening picks its first panel and
// volumes from them; most tests store today's claim so that the daily reward does not cover the
// menu. The sources are found through the current controller instance, so they need an open()
// first and always belong to the latest menu. They are told apart by their order on the
// controller's object: music first, clicks second. A label that cannot be found reads "(missing)",
// which fails the comparison with a clear text.
class MainMenuSceneTest : public MainMenuFixture {
 protected:
  std::string text(const std::string& name) {
    GameObject* o = find(name);
    return o ? o->getComponent<Text>()->text() : "(missing)";
  }
  AudioSource& source(size_t i) { return *MainMenuController::instance->gameObject().getComponents<AudioSource>().at(i); }
  AudioSource& music() { return source(0); }
  AudioSource& click() { return source(1); }
};

TEST_F(MainMenuSceneTest, TheDailyRewardShowsAtAPlainOpeningOnlyWhileADayIsCollectable) {
  struct Case {
    const char* what;
    bool claimedToday, fromGameplay;
    const char* panel;
  };
  const Case cases[] = {
      {"fresh install", false, false, "DailyRewardPanel"},
      {"claimed today", true, false, "MainMenuPanel"},
      {"back from a level to level selection", false, true, "LevelSelectionPanel"},
  };
  for (const Case& c : cases) {
    keys::sysString.set(c.claimedToday ? encodeSysString(localNow()) : "");
    // Set for each row because an opening clears it. In the last row no claim is stored either,
    // yet the return from a level wins over the daily reward.
    MainMenuController::fromGameplay = c.fromGameplay;
    open();
    // Checking all three panels proves that the expected one shows alone among them.
    for (const char* panel : {"DailyRewardPanel", "MainMenuPanel", "LevelSelectionPanel"})
      EXPECT_EQ(showing(panel), std::string(panel) == c.panel) << c.what << ": " << panel;
  }
}

TEST_F(MainMenuSceneTest, TheDailyRewardPaysOnceAndTheCoinLabelFollowsWhenTheMessageCloses) {
  open();
  tap("Days/Day1");
  EXPECT_EQ(keys::TotalCash.get(), 100);
  EXPECT_EQ(text("CashText"), "0") << "the label waits for OK";
  EXPECT_TRUE(showing("CongratulationsPanel"));
  tap("DailyOkBtn");
  EXPECT_EQ(text("CashText"), "100");
  EXPECT_EQ(keys::ClaimedDays.get(), 1);
  EXPECT_TRUE(showing("MainMenuPanel"));
  EXPECT_FALSE(showing("DailyRewardPanel"));

  tap("DailyRewardBtn");  // opened again by hand the same day
  EXPECT_TRUE(showing("DailyRewardPanel"));
  // Day 1 is already taken and day 2 is not due until another day, so neither tap may add to the
  // 100 coins.
  tap("Days/Day1");
  tap("Days/Day2");
  EXPECT_EQ(keys::TotalCash.get(), 100) << "nothing more to collect today";
  tap("DailyCloseBtn");
  EXPECT_TRUE(showing("MainMenuPanel"));

  // The second load runs in the same engine with the same saved keys, so it stands for reopening
  // the menu after the claim.
  open();
  EXPECT_FALSE(showing("DailyRewardPanel")) << "the next opening the same day";
}

TEST_F(MainMenuSceneTest, TheSettingsSwitchesSilenceTheMusicAndTheClicksApart) {
  claimedToday();
  open();
  EXPECT_TRUE(music().isPlaying());
  tap("SettingsBtn");
  // The tap runs two frames of 0.02 s, and the click is still sounding after them.
  EXPECT_TRUE(click().isPlaying()) << "a menu press clicks";
  EXPECT_TRUE(showing("SettingsPanel"));

  // The indicator that shows is itself the switch: tapping MusicOn stores 0 and puts MusicOff in
  // its place, so turning the music back on means tapping MusicOff.
  tap("MusicOn");
  EXPECT_EQ(keys::Music.get(), 0);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(showing("MusicOff"));
  EXPECT_FALSE(showing("MusicOn"));

  tap("SoundOn");
  EXPECT_EQ(keys::Sound.get(), 0);
  // Ends any click still sounding from earlier taps, so the next check hears only what the tab
  // press starts.
  click().stop();
  tap("ControlsTabBtn");
  EXPECT_FALSE(click().isPlaying()) << "effects off: no click";
  EXPECT_FALSE(music().isPlaying()) << "the music stays off";

  // The switches sit on the sound tab, so it has to be opened again before MusicOff can be tapped.
  tap("SoundTabBtn");
  tap("MusicOff");
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(click().isPlaying()) << "turning the music on does not bring the clicks back";
}

TEST_F(MainMenuSceneTest, TheVolumeSlidersStoreTheirLevelsAndTheSourcesFollow) {
  claimedToday();
  keys::musicSlider.set(0.0f);
  open();
  EXPECT_FLOAT_EQ(music().volume(), 0.6f) << "a music level of 0 starts at 0.6 in the menu";
  EXPECT_FLOAT_EQ(click().volume(), 0.5f);
  tap("SettingsBtn");
  // No frame runs between these calls and the checks, so the key and the source must follow the
  // slider at once.
  find("MusicSlider")->getComponent<Slider>()->setValue(0.25f);
  find("SoundSlider")->getComponent<Slider>()->setValue(0.8f);
  EXPECT_FLOAT_EQ(keys::musicSlider.get(), 0.25f);
  EXPECT_FLOAT_EQ(keys::soundSlider.get(), 0.8f);
  EXPECT_FLOAT_EQ(music().volume(), 0.25f);
  EXPECT_FLOAT_EQ(click().volume(), 0.8f);
}

// The road a player walks: main menu, character, mode (with its 3D gun display), gun shop, level
// selection; and back one panel a press, with the interstitial on the way back from level selection.
TEST_F(MainMenuSceneTest, TheSelectionScreensWalkForwardAndBackOnePanelAPress) {
  claimedToday();
  open();
  tap("PlayBtn");
  EXPECT_TRUE(showing("Character"));
  EXPECT_TRUE(showing("CharacterModels"));
  EXPECT_FALSE(showing("MainMenuPanel"));
  // More than one panel has a BackBtn, so the path names the panel too.
  tap("Character/BackBtn");
  EXPECT_TRUE(showing("MainMenuPanel"));
  EXPECT_FALSE(showing("Character"));

  tap("PlayBtn");
  tap("Character/NextBtn");
  EXPECT_TRUE(showing("Modepenal"));
  tap("ModeCard1");
  EXPECT_TRUE(showing("GunsSelectionPanel"));
  EXPECT_TRUE(showing("guns"));
  EXPECT_FALSE(showing("Modepenal"));
  // Later ad checks count from here, which keeps them independent of what was requested on the way
  // to the gun shop.
  const int before = ads->interstitials;
  tap("SelectBtn");
  EXPECT_TRUE(showing("LevelSelectionPanel"));
  EXPECT_FALSE(showing("guns"));
  EXPECT_EQ(ads->interstitials, before + 1) << "start from the gun shop";

  tap("LevelSelectionPanel/cf_Canvas/BackBtn");
  EXPECT_TRUE(showing("GunsSelectionPanel"));
  EXPECT_TRUE(showing("guns"));
  EXPECT_FALSE(showing("LevelSelectionPanel"));
  EXPECT_EQ(ads->interstitials, before + 2) << "back from level selection";
  tap("GunShopBackBtn");
  EXPECT_TRUE(showing("LoadingScreen"));
  EXPECT_EQ(ads->interstitials, before + 3) << "the overlay asks as it shows (the flagged gun-shop back one is off)";
  // Turns the overlay's length into frames: 7 s at 0.02 s a frame is 350. The two extra frames
  // cover rounding and the switch itself.
  engine.runFrames(static_cast<int>(MainMenuController::kLoadingOverlaySeconds / kDt) + 2, kDt);
  EXPECT_TRUE(showing("MainMenuPanel"));
  EXPECT_FALSE(showing("GunsSelectionPanel"));
  EXPECT_FALSE(showing("LoadingScreen"));
}

// The list is checked both ways: each documented name must exist and be tappable, and each
// tappable object must be documented.
TEST_F(MainMenuSceneTest, TheDocsListEveryTappableObjectAndEveryReadableLabel) {
  open();
  const std::vector<std::string> tappables = test_support::documentedNames("main-menu.md", "MainMenu: what can be tapped");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(tappables.empty());
  for (const std::string& name : tappables) {
    GameObject* o = find(name);
    ASSERT_NE(o, nullptr) << name << " is listed but not in the scene";
    EXPECT_NE(o->getComponent<Selectable>(), nullptr) << name << " is listed as tappable";
  }
  std::set<std::string> listed;
  // Entries may be paths while objects know only their own names, so Character/BackBtn is reduced
  // before the comparison. Objects that share a name are therefore covered by one entry.
  for (const std::string& name : tappables) listed.insert(test_support::ownName(name));
  for (GameObject* o : engine.objects()) {
    if (!o->getComponent<Selectable>()) continue;
    EXPECT_TRUE(listed.count(o->name())) << o->name() << " is not listed";
  }
  for (const std::string& name : test_support::documentedNames("main-menu.md", "MainMenu: what can be read")) {
    GameObject* o = find(name);
    EXPECT_TRUE(o && o->getComponent<Text>()) << name;
  }
}

}  // namespace
}  // namespace main_menu_test
