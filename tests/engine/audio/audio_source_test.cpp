// AudioSource on the silent back end: playback time follows real frame time × pitch, so "is
// playing" is right without a device; pause, loops, one-shots, enable/disable and clip changes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

using namespace engine;

namespace {

// Seconds per frame. Clip lengths such as 0.45 s end between two frames, so rounding in the summed
// time cannot move the end to another frame.
constexpr float kFrame = 0.1f;

// A clip of `seconds` at 1000 samples a second.
AudioClipPtr clipOf(float seconds, const char* name = "clip") {
  // Adding 0.5 rounds to the nearest sample, as the cast alone cuts off the fraction and could
  // lose one: 0.45 s must give 450 samples.
  return AudioClip::fromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * 1000.0f + 0.5f), 1000),
                                1, 1000);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // A null clip is allowed and gives a source that can only sound through one-shots. The game
  // object is not handed back, but tests reach it through `gameObject()`.
  AudioSource& makeSource(AudioClipPtr clip, bool playOnAwake = false) {
    GameObject& go = GameObject::create("Speaker");
    go.setActive(false);  // so the settings are in place before it wakes
    AudioSource& s = go.addComponent<AudioSource>();
    s.setPlayOnAwake(playOnAwake);
    s.setClip(std::move(clip));
    go.setActive(true);
    return s;
  }
  void frames(int n) { engine.runFrames(n, kFrame); }

  // Must stay above `audio`, whose initializer already uses it; members are built in the order
  // they are declared.
  Engine engine;
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForItsLengthOverPitch) {
  struct Case {
    float pitch;
    bool oneShot;
    int framesStillPlaying;  // 0.45 s of sound, 0.1 s frames
    int framesEnded;
  };
  // Each frame moves the clip on by 0.1 s × pitch. At pitch 2 two frames reach 0.4 s and the third
  // passes 0.45 s. At pitch 0.5 the ninth frame lands right on 0.45 s, where rounding could decide
  // either way, so the case checks frames 8 and 10 instead.
  const Case cases[] = {
      {1.0f, false, 4, 5}, {2.0f, false, 2, 3}, {0.5f, false, 8, 10},
      {1.0f, true, 4, 5},  {2.0f, true, 2, 3},  {0.5f, true, 8, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.oneShot ? " one-shot" : " play"));
    // One-shot cases get no main clip, so `isPlaying()` can only be answering for the one-shot.
    AudioSource& s = makeSource(c.oneShot ? nullptr : clipOf(0.45f));
    s.setPitch(c.pitch);
    if (c.oneShot)
      s.playOneShot(clipOf(0.45f));
    else
      s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(c.framesStillPlaying);
    EXPECT_TRUE(s.isPlaying());
    frames(c.framesEnded - c.framesStillPlaying);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "an ended clip is back at its start";
  }
}

TEST_F(AudioSourceTest, LoopNeverEndsAndItsTimeWraps) {
  AudioSource& s = makeSource(clipOf(0.45f));
  s.setLoop(true);
  s.play();
  frames(30);
  EXPECT_TRUE(s.isPlaying());
  // 30 frames are 3.0 s: six full loops take 2.7 s, which leaves the position at 0.3 s.
  EXPECT_NEAR(s.time(), std::fmod(3.0f, 0.45f), 1e-3f);
  s.setLoop(false);
  // Only 0.15 s of the current round is left, so five frames are more than enough to reach its
  // end.
  frames(5);
  EXPECT_FALSE(s.isPlaying()) << "a loop switched off ends at the end of its clip";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilResumed) {
  AudioSource& s = makeSource(clipOf(0.45f));
  s.play();
  frames(2);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  // One second is longer than the clip, so a position that kept running would not still read 0.2
  // s.
  frames(10);
  EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
  s.unpause();
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  s.pause();
  s.play();  // play on a paused source carries on from where it was
  EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
  // From 0.3 s two frames lead to 0.5 s, past the end. Had `play()` begun again at 0, the source
  // would still be sounding.
  frames(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhateverTheTimeScale) {
  AudioSource& s = makeSource(clipOf(0.45f));
  // Game time stands still at scale 0, yet the five frames below must still carry the clip past
  // its 0.45 s.
  engine.setTimeScale(0.0f);
  s.play();
  frames(5);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SetTimeSeeksWhilePlayingAndSetsTheStartWhileStopped) {
  AudioSource& s = makeSource(clipOf(1.0f));
  s.setTime(0.7f);
  s.play();
  EXPECT_NEAR(s.time(), 0.7f, 1e-4f);
  frames(2);
  // The clip stands at 0.9 s here. After seeking back to 0.1 s, eight frames bring it to 0.9 s
  // again and two more take it past its end; without the seek it would be over well before the
  // first check.
  s.setTime(0.1f);
  frames(8);
  EXPECT_TRUE(s.isPlaying());
  frames(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  AudioSource& s = makeSource(clipOf(0.45f));
  s.setLoop(true);
  s.play();
  AudioClipPtr shot = clipOf(0.25f, "shot");
  s.playOneShot(shot);
  frames(1);
  // These two start at 0.1 s and end at 0.35 s, while the first shot ends at 0.25 s. At 0.2 s all
  // three still sound, and by 0.4 s all are over.
  s.playOneShot(shot, 0.5f);
  s.playOneShot(shot);
  frames(1);
  EXPECT_NEAR(s.time(), 0.2f, 1e-4f) << "one-shots leave the main clip alone";
  s.setLoop(false);
  s.setClip(nullptr);  // stops the main clip
  EXPECT_TRUE(s.isPlaying()) << "one-shots still sounding";
  frames(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopAndPauseReachTheOneShotsToo) {
  AudioSource& s = makeSource(nullptr);
  s.playOneShot(clipOf(0.45f));
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  // Longer than the one-shot lasts, so it would have run out if pausing had not reached it.
  frames(10);
  s.unpause();
  EXPECT_TRUE(s.isPlaying()) << "the paused one-shot was kept";
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgainOnEnable) {
  AudioSource& s = makeSource(clipOf(0.45f), /*playOnAwake=*/true);
  EXPECT_TRUE(s.isPlaying()) << "played when it woke";
  frames(2);
  // Outlasts the main clip, so the check after disabling also shows that one-shots are stopped.
  s.playOneShot(clipOf(1.0f));
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "a disabled source cannot play";
  s.setEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  // The main clip had reached 0.2 s before disabling; enabling starts it afresh instead of
  // carrying on.
  EXPECT_FLOAT_EQ(s.time(), 0.0f);

  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Set while the object is inactive, so that waking it again shows that `play()` is not called
  // without the flag.
  s.setPlayOnAwake(false);
  s.gameObject().setActive(true);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButSettingTheSameOneDoesNot) {
  // Both clips have the same length and samples, so only their identity and name tell them apart.
  AudioClipPtr walk = clipOf(1.0f, "walk"), run = clipOf(1.0f, "run");
  AudioSource& s = makeSource(walk);
  s.setLoop(true);
  s.play();
  frames(3);
  s.setClip(walk);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
  s.setClip(run);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

// Uses no fixture, because AudioSourceTest adds an AudioSystem and this engine must have none. The
// closing frame checks that updating such a source does no harm either.
TEST(AudioSourceWithoutSystem, DoesNothingQuietly) {
  Engine engine;
  AudioSource& s = GameObject::create("Speaker").addComponent<AudioSource>();
  s.setClip(clipOf(0.5f));
  s.play();
  s.playOneShot(clipOf(0.5f));
  EXPECT_FALSE(s.isPlaying());
  engine.runFrame(kFrame);
}

namespace {

// Records what the system tells the device about positions.
class SpyBackend final : public AudioBackend {
 public:
  // Both pointers are borrowed and written to during calls, so what they point to must outlive the
  // audio system that owns this back end.
  explicit SpyBackend(ListenerPose* listener, std::map<VoiceId, VoiceSettings>* settings)
      : listener_(listener), settings_(settings) {}
  std::string name() const override { return "spy"; }
  VoiceId createVoice() override { return inner_->createVoice(); }
  void destroyVoice(VoiceId v) override { inner_->destroyVoice(v); }
  void play(VoiceId v, const AudioClipPtr& c, float o) override { inner_->play(v, c, o); }
  void stop(VoiceId v) override { inner_->stop(v); }
  void pause(VoiceId v) override { inner_->pause(v); }
  void resume(VoiceId v) override { inner_->resume(v); }
  // Keeps the latest settings for each voice. `destroyVoice` does not erase them, so the map's
  // size counts every voice ever configured, not those still alive.
  void configure(VoiceId v, const VoiceSettings& s) override {
    (*settings_)[v] = s;
    inner_->configure(v, s);
  }
  VoiceState state(VoiceId v) const override { return inner_->state(v); }
  float offset(VoiceId v) const override { return inner_->offset(v); }
  void seek(VoiceId v, float o) override { inner_->seek(v, o); }
  void setListener(const ListenerPose& p) override { *listener_ = p; }
  void advance(float s) override { inner_->advance(s); }

 private:
  // Does the real voice keeping, so playback time and states behave as on the silent back end
  // while the spy looks on.
  std::unique_ptr<AudioBackend> inner_ = makeNullAudioBackend();
  ListenerPose* listener_;
  std::map<VoiceId, VoiceSettings>* settings_;
};

}  // namespace

TEST(AudioListenerAndPositions, DeviceFollowsTheListenerAndSpatialSources) {
  // Declared before the engine so that they are destroyed after it; the spy inside the engine
  // holds pointers to both.
  ListenerPose listener;
  std::map<VoiceId, VoiceSettings> settings;
  Engine engine;
  engine.addSystem<AudioSystem>(engine, std::make_unique<SpyBackend>(&listener, &settings));

  GameObject& camera = GameObject::create("Camera");
  camera.addComponent<AudioListener>();
  camera.transform().setPosition({1, 2, 3});
  camera.transform().setEulerAngles({0, 90, 0});  // facing +X

  GameObject& crate = GameObject::create("Crate");
  AudioSource& s = crate.addComponent<AudioSource>();
  s.setSpatial(true);
  s.setVolume(0.5f);
  s.playOneShot(clipOf(1.0f), 0.5f);
  // Moved only after the shot has started, so the position checked below must have been passed on
  // by the frame's update, not just taken when playing began.
  crate.transform().setPosition({4, 0, 0});
  engine.runFrame(kFrame);

  EXPECT_NEAR(glm::distance(listener.position, Vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(listener.forward, Vec3(1, 0, 0)), 0.0f, 1e-5f);
  // The source has no main clip, so the one-shot's voice is the only one expected. Stopping here
  // on failure also keeps `begin()` below from reading an empty map.
  ASSERT_EQ(settings.size(), 1u);
  const VoiceSettings& v = settings.begin()->second;
  EXPECT_TRUE(v.spatial);
  EXPECT_FLOAT_EQ(v.gain, 0.25f) << "volume × the one-shot's scale";
  EXPECT_NEAR(glm::distance(v.position, Vec3(4, 0, 0)), 0.0f, 1e-5f) << "moved with its object";
}
