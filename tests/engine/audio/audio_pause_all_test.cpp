// AudioSystem's pauseAll/resumeAll: the whole game falls silent, sounds started meanwhile wait too,
// and resuming brings back exactly what was held — not a sound its source had paused on its own.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

AudioClipPtr clipOf(float seconds) {
  return AudioClip::fromSamples("clip", std::vector<int16_t>(static_cast<size_t>(seconds * 1000.0f + 0.5f), 1000), 1,
                                1000);
}

class AudioPauseAllTest : public ::testing::Test {
 protected:
  AudioSource& makeSource(float clipSeconds) {
    GameObject& go = GameObject::create("Speaker");
    AudioSource& s = go.addComponent<AudioSource>();
    s.setPlayOnAwake(false);
    s.setClip(clipOf(clipSeconds));
    return s;
  }
  void frames(int n) { engine.runFrames(n, kFrame); }

  Engine engine;
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
};

}  // namespace

TEST_F(AudioPauseAllTest, HoldsEverySoundAndResumesWhereEachStood) {
  AudioSource& music = makeSource(10.0f);
  AudioSource& shots = makeSource(0.0f);
  music.setLoop(true);
  music.play();
  shots.playOneShot(clipOf(0.5f));
  frames(2);
  const float heldAt = music.time();

  EXPECT_TRUE(audio.anySoundPlaying());
  audio.pauseAll();
  EXPECT_TRUE(audio.allPaused());
  EXPECT_FALSE(audio.anySoundPlaying());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(shots.isPlaying());
  frames(20);  // longer than the one-shot: held, it must not run out
  EXPECT_FLOAT_EQ(music.time(), heldAt);

  audio.resumeAll();
  EXPECT_FALSE(audio.allPaused());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(shots.isPlaying()) << "the held one-shot goes on";
  EXPECT_FLOAT_EQ(music.time(), heldAt);
}

TEST_F(AudioPauseAllTest, SoundStartedWhileHeldWaitsToo) {
  AudioSource& click = makeSource(1.0f);
  audio.pauseAll();
  click.play();
  click.playOneShot(clipOf(1.0f));
  EXPECT_FALSE(click.isPlaying()) << "held the moment it starts, not a frame later";
  click.unpause();
  frames(1);
  EXPECT_FALSE(click.isPlaying()) << "nothing sounds until resumeAll";
  audio.resumeAll();
  EXPECT_TRUE(click.isPlaying());
}

TEST_F(AudioPauseAllTest, ASoundPausedByItsOwnSourceStaysPaused) {
  AudioSource& mine = makeSource(5.0f);
  AudioSource& other = makeSource(5.0f);
  mine.play();
  other.play();
  mine.pause();
  audio.pauseAll();
  audio.resumeAll();
  EXPECT_FALSE(mine.isPlaying());
  EXPECT_TRUE(other.isPlaying());
}

TEST_F(AudioPauseAllTest, AVoiceGoneWhileHeldIsNotRevived) {
  AudioSource& gone = makeSource(5.0f);
  gone.play();
  audio.pauseAll();
  gone.stop();  // its source let go of it while everything was held
  audio.resumeAll();
  EXPECT_FALSE(gone.isPlaying());
}
