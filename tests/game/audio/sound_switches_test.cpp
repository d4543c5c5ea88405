// The small switch components: SoundController (an effect sound that starts with its object while
// "Sound" is on), SoundsControl (the second music slider, its music on/off and the automatic-fire
// switch) and SoundsHandler's instance.
#include "audio_fixture.h"
#include "game/audio/sound_controller.h"
#include "game/audio/sounds_control.h"
#include "game/audio/sounds_handler.h"

namespace audio_test {
namespace {

using SoundSwitchesTest = AudioTest;

TEST_F(SoundSwitchesTest, AnEffectSoundStartsWithItsObjectOnlyWhileSoundIsOn) {
  struct Case {
    const char* what;
    std::optional<int> sound;  // empty: absent
    bool playOnAwake;
    bool plays;
  };
  // With playOnAwake the source is already playing when SoundController is added, so in the last
  // two rows the component has to stop it, not merely refrain from starting it.
  const Case cases[] = {
      {"fresh install", std::nullopt, false, true},
      {"sound on", 1, false, true},
      {"sound off, a source that starts by itself", 0, true, false},
      {"sound holding 2", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    if (c.sound) keys::Sound.set(*c.sound);
    AudioSource& s = source("Siren", c.playOnAwake);  // the source first, as a scene holds them
    s.gameObject().addComponent<SoundController>();
    // No frame has run since the component was added: the switch takes effect on enable.
    EXPECT_EQ(s.isPlaying(), c.plays);
    GameObject::destroy(s.gameObject());
    frame();
  }
}

// The source does not play on awake, so the sound after the last showing comes from the component,
// which reads the switch again each time its object is enabled.
TEST_F(SoundSwitchesTest, AnEffectSoundFollowsTheSwitchAtEveryShowing) {
  AudioSource& s = source("Siren");
  s.gameObject().addComponent<SoundController>();
  EXPECT_TRUE(s.isPlaying());
  keys::Sound.set(0);
  s.gameObject().setActive(false);
  s.gameObject().setActive(true);
  EXPECT_FALSE(s.isPlaying());
  keys::Sound.set(1);
  s.gameObject().setActive(false);
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

// SoundsControl sits on the same object as its source, and the source plays on awake, so the music
// is already running when a test begins.
class SoundsControlTest : public AudioTest {
 protected:
  AudioSource& music = source("Music", true);
  // Initialised from the music member, which must therefore stay declared above it.
  SoundsControl& control = music.gameObject().addComponent<SoundsControl>();
  Slider& musicSlider = slider("MusicSlider");

  void SetUp() override {
    control.musicslider = musicSlider;
    // The new value is dropped because SliderMusic takes no argument; the component reads it from
    // its slider reference, which has to be set first.
    musicSlider.onValueChanged().addListener([this](float) { control.SliderMusic(); });
    frame();
  }
};

TEST_F(SoundsControlTest, TheSliderSetsTheMusicAndStoresItsValue) {
  for (float v : {0.3f, 1.0f, 0.0f}) {
    musicSlider.setValue(v);
    EXPECT_EQ(music.volume(), v);
    EXPECT_EQ(keys::MusicValue.get(), v);
  }
  EXPECT_FALSE(prefs().hasKey(keys::musicSlider.name)) << "the other music level is not touched";
}

TEST_F(SoundsControlTest, ToggleMusicSilencesAndRestoresTheSource) {
  ASSERT_TRUE(music.isPlaying());
  control.ToggleMusic();
  EXPECT_FALSE(music.enabled());
  EXPECT_FALSE(music.isPlaying());
  control.ToggleMusic();
  EXPECT_TRUE(music.enabled());
  EXPECT_TRUE(music.isPlaying());

  keys::Music.set(0);  // switched back on while the music switch is off: on, but silent
  // The first call disables the source and the second enables it again; only the second has to
  // respect the music switch.
  control.ToggleMusic();
  control.ToggleMusic();
  EXPECT_TRUE(music.enabled());
  EXPECT_FALSE(music.isPlaying());
}

// Unlike flipSwitch, which turns a stored 2 into 1, this one swaps only 0 and 1 and leaves a 2 as
// it is.
TEST_F(SoundsControlTest, AutoHeadShotFlipsOneAndZeroAndLeavesOtherValues) {
  control.AutoHeadShot();
  EXPECT_EQ(keys::AutoShoot.getOr(0), 1) << "absent counts as 0";
  const std::pair<int, int> cases[] = {{1, 0}, {0, 1}, {2, 2}, {-1, -1}};
  for (const auto& [before, after] : cases) {
    keys::AutoShoot.set(before);
    control.AutoHeadShot();
    EXPECT_EQ(keys::AutoShoot.get(), after) << before;
  }
}

TEST_F(SoundSwitchesTest, TheDoorClipHolderIsTheInstanceOnceEnabled) {
  SoundsHandler& handler = GameObject::create("SoundsHandler").addComponent<SoundsHandler>();
  // Set as soon as the component is added, with no frame in between.
  EXPECT_EQ(SoundsHandler::instance.get(), &handler);
  GameObject::destroy(handler.gameObject());
  frame();
  // The instance must read as empty once its object is gone, not keep pointing at it.
  EXPECT_FALSE(SoundsHandler::instance);
}

}  // namespace
}  // namespace audio_test
