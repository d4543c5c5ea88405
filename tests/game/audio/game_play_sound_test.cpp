// GamePlaySound in a level as the gameplay scene would hold it: the music, the effects/click source
// and the failure jingle, each on its own object. Which of them sound, and at what volume, under
// each setting of the switches and levels.
#include "audio_fixture.h"
#include "game/audio/game_play_sound.h"

namespace audio_test {
namespace {

class GamePlaySoundTest : public AudioTest {
 protected:
  AudioSource& music = source("Music");
  AudioSource& effects = source("Effects");
  AudioSource& jingle = source("LevelFailed");

  /// The component on a level object, wired to the three sources; its first frame runs.
  GamePlaySound& open() {
    GameObject& level = GameObject::create("GamePlaySound");
    GamePlaySound& s = level.addComponent<GamePlaySound>();
    s.music = music;
    s.sound = effects;
    s.levelFailed = jingle;
    frame();
    return s;
  }
};

TEST_F(GamePlaySoundTest, VolumesFollowTheStoredLevels) {
  struct Case {
    const char* what;
    Level musicLevel, soundLevel;
    float musicVolume, effectsVolume;
  };
  const Case cases[] = {
      {"fresh install, before any menu", kAbsent, kAbsent, 0.0f, 0.0f},
      {"menu start-up levels", 0.6f, 0.5f, 0.6f, 0.5f},
      {"music at 0 silences the effects too", 0.0f, 1.0f, 0.0f, 0.0f},
      {"effects at 0 leave the music", 0.8f, 0.0f, 0.8f, 0.0f},
      {"damaged levels", 5.0f, -1.0f, 1.0f, 0.0f},
      {"a music level that is not a number", kNaN, 0.7f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    store(1, 1, c.musicLevel, c.soundLevel);
    GamePlaySound& s = open();
    EXPECT_EQ(music.volume(), c.musicVolume);
    EXPECT_EQ(effects.volume(), c.effectsVolume);
    GameObject::destroy(s.gameObject());
    frame();
  }
}

TEST_F(GamePlaySoundTest, EveryEnableTakesTheLevelsAgain) {
  store(1, 1, 0.6f, 0.5f);
  GamePlaySound& s = open();
  keys::musicSlider.set(0.2f);
  keys::soundSlider.set(0.9f);
  s.gameObject().setActive(false);
  s.gameObject().setActive(true);
  EXPECT_EQ(music.volume(), 0.2f);
  EXPECT_EQ(effects.volume(), 0.9f);
}

TEST_F(GamePlaySoundTest, TheSwitchesAndLevelsSilenceTheRightSources) {
  struct Case {
    const char* what;
    int sound, music;
    float musicLevel, soundLevel;
    bool musicPlays, effectsPlay;  // after BGSound
    bool clickPlays;               // Btn_Sounds on a quiet effects source
    bool jinglePlays;              // StopLevelFailedBGSound
  };
  const Case cases[] = {
      {"all on", 1, 1, 0.6f, 0.5f, true, true, true, true},
      {"sound switch off", 0, 1, 0.6f, 0.5f, true, false, false, true},
      {"music switch off", 1, 0, 0.6f, 0.5f, false, true, true, false},
      {"both switches off", 0, 0, 0.6f, 0.5f, false, false, false, false},
      {"music level 0", 1, 1, 0.0f, 1.0f, true, true, true, false},
      {"effects level 0", 1, 1, 0.6f, 0.0f, true, true, false, true},
      {"switch holding 2 counts as off", 2, 2, 0.6f, 0.5f, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store(c.sound, c.music, c.musicLevel, c.soundLevel);
    GamePlaySound& s = open();
    s.BGSound();
    EXPECT_EQ(music.isPlaying(), c.musicPlays);
    EXPECT_EQ(effects.isPlaying(), c.effectsPlay);
    effects.stop();
    s.Btn_Sounds();
    EXPECT_EQ(effects.isPlaying(), c.clickPlays);
    jingle.play();  // left over from somewhere: the failure either plays it afresh or stops it
    s.StopLevelFailedBGSound();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(jingle.isPlaying(), c.jinglePlays);
    for (AudioSource* a : {&music, &effects, &jingle}) a->stop();
    GameObject::destroy(s.gameObject());
    frame();
  }
}

TEST_F(GamePlaySoundTest, ALevelCompleteStopsOnlyTheMusic) {
  store(1, 1, 0.6f, 0.5f);
  GamePlaySound& s = open();
  s.BGSound();
  s.StopLevelCompleteBGSound();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(effects.isPlaying());
  EXPECT_FALSE(jingle.isPlaying());
}

TEST_F(GamePlaySoundTest, TheSceneClickReachesTheActiveOneAndNeedsNone) {
  store(1, 1, 0.6f, 0.5f);
  GamePlaySound::playSceneClick();  // none in the scene yet: nothing happens
  GamePlaySound& s = open();
  s.gameObject().setActive(false);
  GamePlaySound::playSceneClick();
  EXPECT_FALSE(effects.isPlaying()) << "an inactive one is not found";
  s.gameObject().setActive(true);
  GamePlaySound::playSceneClick();
  EXPECT_TRUE(effects.isPlaying());
}

TEST_F(GamePlaySoundTest, MissingSourcesAreSkipped) {
  store(1, 1, 0.6f, 0.5f);
  GamePlaySound& s = GameObject::create("Bare").addComponent<GamePlaySound>();
  frame();
  s.BGSound();
  s.Btn_Sounds();
  s.StopLevelFailedBGSound();
  s.StopLevelCompleteBGSound();
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace audio_test
