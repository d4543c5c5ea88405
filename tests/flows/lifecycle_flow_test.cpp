// The app losing and regaining focus, played through the game application and the driver's focus
// steps, headless: a gameplay level and a train mission open their pause panels and fall silent,
// focus back brings the sound but not the play (RESUME does that); the main menu only falls silent
// and goes on, and its back key still asks before quitting. A recorder samples each frame. With
// advert pacing on, a run marks the install's first session as had.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log_capture.h"
#include "engine/platform/platform.h"
#include "flows/app_flow.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"

namespace {

/// One frame as the player would notice it: focus, sound, the named panel, game time.
struct Sample {
  bool focused = true;
  bool sound = false;
  bool panel = false;
  float timeScale = 1.0f;
};

/// Samples each frame and, from the first one, keeps a tone of its own looping in the scene, so
/// there is always a sound to hold whatever the scene's own music is doing.
class Recorder : public engine::EngineSystem {
 public:
  Recorder(engine::Engine& engine, std::string panel) : engine_(engine), panel_(std::move(panel)) {}
  void endFrame() override {
    if (!tone_) startTone();
    const engine::GameObject* p = engine::GameObject::find(panel_);
    samples.push_back({engine_.system<engine::Platform>()->focused(), engine_.system<engine::AudioSystem>()->anySoundPlaying(),
                       p && p->activeInHierarchy(), engine::Time::timeScale()});
  }
  std::vector<Sample> samples;

 private:
  void startTone() {
    auto& source = engine::GameObject::create("TestTone").addComponent<engine::AudioSource>();
    source.setClip(engine::AudioClip::fromSamples("tone", std::vector<int16_t>(1000, 1000), 1, 1000));
    source.setLoop(true);
    source.play();
    tone_ = &source;
  }

  engine::Engine& engine_;
  std::string panel_;
  engine::Ref<engine::AudioSource> tone_;
};

class LifecycleFlow : public AppFlow {
 protected:
  void TearDown() override { engine::Time::setTimeScale(1.0f); }
  Recorder& record(const std::string& panel) { return app->engine().addSystem<Recorder>(app->engine(), panel); }

  /// No frame without focus has any sound.
  static void expectSilentWhileAway(const std::vector<Sample>& samples) {
    for (const Sample& s : samples) EXPECT_FALSE(!s.focused && s.sound) << "no sound while the app is away";
  }

  /// From the start of the last trip away: the pause panel is up while away, and the sound came
  /// back with focus while the panel was still up and the level still paused.
  static void expectPausedAwayThenSoundUnderThePanel(const std::vector<Sample>& samples) {
    size_t trip = samples.size();
    for (size_t i = samples.size(); i-- > 0;)
      if (!samples[i].focused && (i == 0 || samples[i - 1].focused)) {
        trip = i;
        break;
      }
    ASSERT_LT(trip, samples.size()) << "the app never lost focus";
    bool soundBackUnderPanel = false;
    for (size_t i = trip; i < samples.size(); ++i) {
      const Sample& s = samples[i];
      if (!s.focused) {
        EXPECT_TRUE(s.panel) << "the pause panel is up while the app is away";
      }
      if (s.focused && s.panel && s.sound) {
        soundBackUnderPanel = true;
        EXPECT_EQ(s.timeScale, 0.0f) << "the level stays paused until RESUME";
      }
    }
    EXPECT_TRUE(soundBackUnderPanel) << "the sound comes back with focus, the pause panel still up";
  }
};

TEST_F(LifecycleFlow, AGameplayLevelPausesAndFallsSilentAndOnlyResumeGoesOnPlaying) {
  launch("Gameplay");
  app->engine().addSystem<Unhurt>();
  Recorder& rec = record("PausePanel");
  EXPECT_EQ(drive(R"(
wait 1s
focus lost
wait-active PausePanel 1rs
wait 2rs
focus gained
wait 1rs
wait-active PausePanel 0.1rs
tap ResumeBtn
wait-inactive PausePanel 1rs
wait 1s
expect-text TimerText 01:27
quit
)"),
            game::kExitOk)
      << app->error();
  expectSilentWhileAway(rec.samples);
  expectPausedAwayThenSoundUnderThePanel(rec.samples);
  EXPECT_EQ(rec.samples.back().timeScale, 1.0f);
}

TEST_F(LifecycleFlow, ATrainMissionPausesAndFallsSilentTooButNotBeforeItsBriefingIsDone) {
  launch("TrainMission");
  Recorder& rec = record("PausePanel");
  EXPECT_EQ(drive(R"(
wait-active OkBtn 10rs
focus lost
wait 0.5rs
focus gained
wait-inactive PausePanel 0.1rs
tap OkBtn
wait 1s
focus lost
wait-active PausePanel 1rs
wait 2rs
focus gained
wait 1rs
wait-active PausePanel 0.1rs
tap PauseResumeBtn
wait-inactive PausePanel 1rs
quit
)"),
            game::kExitOk)
      << app->error();
  // The trip away under the briefing (play not yet begun) opened no pause panel: the script saw it
  // hidden once focus was back.
  expectSilentWhileAway(rec.samples);
  expectPausedAwayThenSoundUnderThePanel(rec.samples);
}

TEST_F(LifecycleFlow, TheMainMenuFallsSilentGoesOnAndItsBackKeyStillAsksBeforeQuitting) {
  launch("MainMenu");
  // Today's reward already claimed, so no reward panel stands between the back key and the menu.
  game::keys::sysString.set(game::encodeSysString(game::localNow()), app->engine().prefs());
  Recorder& rec = record("ExitPanel");
  EXPECT_EQ(drive(R"(
wait 1s
focus lost
wait 1rs
focus gained
wait 1rs
back
wait-active ExitPanel 1s
tap ExitNoBtn
wait-inactive ExitPanel 1s
quit
)"),
            game::kExitOk)
      << app->error();
  bool soundBefore = false, soundAfter = false, away = false;
  for (const Sample& s : rec.samples) {
    if (!s.focused) {
      away = true;
      EXPECT_FALSE(s.sound);
    } else {
      (away ? soundAfter : soundBefore) |= s.sound;
    }
    EXPECT_EQ(s.timeScale, 1.0f) << "a menu is not paused";
  }
  EXPECT_TRUE(soundBefore && soundAfter) << "the menu sounds before and after";
}

TEST_F(LifecycleFlow, APacedRunMarksTheFirstSessionAndReadsADamagedMarkAsNone) {
  for (const int stored : {0, 1, 7}) {
    game::AppOptions o;
    o.headless = true;
    o.scene = "MainMenu";
    o.userDir = dir.path();
    o.adPacing = true;
    LogCapture log;
    app.reset();  // one engine at a time
    app = std::make_unique<game::GameApp>(o);
    game::keys::AdPaceFirstRunSeen.set(stored, app->engine().prefs());
    EXPECT_EQ(drive("wait 0.1s\nexpect-pref AdPaceFirstRunSeen 1\nquit\n"), game::kExitOk) << app->error();
    EXPECT_EQ(log.contains("PREFS: saved AdPaceFirstRunSeen 7"), stored == 7) << log.text();
  }
}

}  // namespace
