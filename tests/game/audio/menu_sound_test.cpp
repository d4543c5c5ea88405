// The menu's sound pieces as a settings panel would hold them: MainMenuSound with its click,
// MusicSetting's two sliders bound to their sources, and SoundOnOff's pair of buttons.
#include "audio_fixture.h"
#include "game/audio/main_menu_sound.h"
#include "game/audio/music_setting.h"
#include "game/audio/sound_on_off.h"

namespace audio_test {
namespace {

// The two sources belong to the fixture and outlive the components the helpers create, so a test
// that runs several cases has to stop them itself. Neither plays on awake: whatever sounds was
// started by the component under test.
class MenuSoundTest : public AudioTest {
 protected:
  AudioSource& music = source("MenuMusic");
  AudioSource& click = source("Click");

  // Runs no frame, unlike the two helpers below; the component must answer as soon as it is wired.
  MainMenuSound& menuSound() {
    MainMenuSound& m = GameObject::create("MainMenuSound").addComponent<MainMenuSound>();
    m.music = music;
    m.sound = click;
    return m;
  }

  /// The settings panel: sliders bound to the component, as the scene binds them.
  MusicSetting& settings() {
    MusicSetting& s = GameObject::create("Settings").addComponent<MusicSetting>();
    s.musicSlider = &slider("MusicSlider");
    s.soundSlider = &slider("SoundSlider");
    s.music = music;
    s.sound = click;
    // The listeners are bound before the first frame on purpose: if opening the panel moved a
    // slider in a way that notifies, the stored level would be overwritten and the test on opening
    // would notice. They hold the component by reference, so it must outlive any slider change.
    s.musicSlider->onValueChanged().addListener([&s](float v) { s.musicVolume(v); });
    s.soundSlider->onValueChanged().addListener([&s](float v) { s.soundVolume(v); });
    // The references are assigned after addComponent, so the frame gives the component its start
    // with everything in place.
    frame();
    return s;
  }

  // Each call adds a new pair of buttons to the canvas. Destroying the component's object leaves
  // the old pair there under the same names, so tests reach the buttons through the returned
  // component.
  SoundOnOff& onOff() {
    SoundOnOff& o = GameObject::create("SoundOnOff").addComponent<SoundOnOff>();
    o.music = music;
    o.sound = click;
    o.SoundOn = &button("SoundOn");
    o.SoundOff = &button("SoundOff");
    frame();
    return o;
  }
};

TEST_F(MenuSoundTest, TheClickFollowsTheEffectsLevelAndTheSoundSwitch) {
  struct Case {
    const char* what;
    int sound;
    Level level;
    bool plays;
  };
  const Case cases[] = {
      {"fresh install before the menu start-up", 1, kAbsent, false},
      {"menu start-up level", 1, 0.5f, true},
      {"sound switch off", 0, 0.5f, false},
      {"a negative level", 1, -3.0f, false},
      {"a level that is not a number", 1, kNaN, false},
  };
  // One component serves all rows while the store is replaced beneath it, so each press has to
  // read the switch and the level anew.
  MainMenuSound& m = menuSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    store(c.sound, 1, 0.6f, c.level);
    m.BtnSoundPlay();
    EXPECT_EQ(click.isPlaying(), c.plays);
    // The clip loops, so without this a click from one row would still be playing in the next.
    click.stop();
  }
}

TEST_F(MenuSoundTest, TheSlidersOpenAtTheStoredLevelsWithoutWritingThem) {
  // Only the music level is stored. The effects key stays absent, which lets the last check show
  // that opening does not create it.
  keys::musicSlider.set(9.0f);  // a damaged level shows as full
  MusicSetting& s = settings();
  EXPECT_EQ(s.musicSlider->value(), 1.0f);
  EXPECT_EQ(music.volume(), 1.0f);
  EXPECT_EQ(s.soundSlider->value(), 0.0f);
  EXPECT_EQ(click.volume(), 0.0f);
  EXPECT_EQ(keys::musicSlider.get(), 9.0f) << "opening the panel chooses nothing";
  EXPECT_FALSE(prefs().hasKey(keys::soundSlider.name));
}

TEST_F(MenuSoundTest, EachSliderStoresItsLevelAndSetsItsOwnSource) {
  store(1, 1, 0.6f, 0.5f);
  MusicSetting& s = settings();
  s.musicSlider->setValue(0.25f);
  EXPECT_EQ(keys::musicSlider.get(), 0.25f);
  EXPECT_EQ(music.volume(), 0.25f);
  // Still the level taken when the panel opened; moving the music slider must not reach it.
  EXPECT_EQ(click.volume(), 0.5f);
  s.soundSlider->setValue(0.0f);
  EXPECT_EQ(keys::soundSlider.get(), 0.0f);
  EXPECT_EQ(click.volume(), 0.0f);
  EXPECT_EQ(music.volume(), 0.25f);
  s.soundVolume(kNaN);  // from code, not a slider: still stored within range
  EXPECT_EQ(keys::soundSlider.get(), 0.0f);
}

TEST_F(MenuSoundTest, TheSettingsButtonPlaysTheMenuClick) {
  store(1, 1, 0.6f, 0.5f);
  MusicSetting& s = settings();
  s.BtnSound();
  EXPECT_FALSE(click.isPlaying()) << "no MainMenuSound in the scene yet";
  // Added after the settings panel has started, so BtnSound has to look for it at each press
  // rather than once at start.
  menuSound();
  s.BtnSound();
  EXPECT_TRUE(click.isPlaying());
}

TEST_F(MenuSoundTest, EveryOpeningStartsWithSoundOnWhateverWasStored) {
  store(1, 1, 0.0f, 0.0f);
  SoundOnOff& first = onOff();
  first.SoundOFF();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(click.isPlaying());
  EXPECT_FALSE(first.SoundOn->gameObject().activeSelf());
  EXPECT_TRUE(first.SoundOff->gameObject().activeSelf());
  // Opening had raised both levels to 0.6, so these zeros were written by SoundOFF.
  EXPECT_EQ(keys::musicSlider.get(), 0.0f);
  EXPECT_EQ(keys::soundSlider.get(), 0.0f);

  GameObject::destroy(first.gameObject());
  // Lets the destruction go through before the second component is made.
  frame();
  SoundOnOff& reopened = onOff();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(click.isPlaying());
  EXPECT_TRUE(reopened.SoundOn->gameObject().activeSelf());
  EXPECT_FALSE(reopened.SoundOff->gameObject().activeSelf());
  EXPECT_EQ(keys::musicSlider.get(), 0.6f);
  EXPECT_EQ(keys::soundSlider.get(), 0.6f);
}

TEST_F(MenuSoundTest, SoundOnResumesWhereSoundOffPaused) {
  SoundOnOff& o = onOff();
  // 30 frames of 1/60 s are about 0.5 s, well inside the one-second clip, so the position has not
  // wrapped round to 0.
  frame(30);
  const float pausedAt = music.time();
  ASSERT_GT(pausedAt, 0.0f);
  o.SoundOFF();
  frame(30);
  o.SoundON();
  EXPECT_TRUE(music.isPlaying());
  // Exact equality holds only if the position stands still during the 30 silent frames and SoundON
  // does not restart the clip.
  EXPECT_EQ(music.time(), pausedAt);
}

TEST_F(MenuSoundTest, SoundOnNeverStartsWhatTheSwitchesSilence) {
  struct Case {
    int sound, music;
    bool musicPlays, clickPlays;
  };
  const Case cases[] = {{1, 0, false, true}, {0, 1, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", Music " << c.music);
    store(c.sound, c.music, 0.0f, 0.0f);
    SoundOnOff& o = onOff();
    EXPECT_EQ(music.isPlaying(), c.musicPlays);
    EXPECT_EQ(click.isPlaying(), c.clickPlays);
    EXPECT_TRUE(o.SoundOn->gameObject().activeSelf());
    EXPECT_EQ(keys::musicSlider.get(), 0.6f) << "the levels are stored all the same";
    // The sources outlive this component, so they are silenced here for the next case.
    music.stop();
    click.stop();
    GameObject::destroy(o.gameObject());
    frame();
  }
}

}  // namespace
}  // namespace audio_test
