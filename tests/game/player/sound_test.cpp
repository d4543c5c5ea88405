// The player's sounds: the footstep loop follows the gait, and footsteps drown a hurt sound and
// its flash while the hit points still go down.
#include "engine/audio/audio_system.h"
#include "game/core/saved_keys.h"
#include "player_fixture.h"

namespace player_test {
namespace {

AudioClipPtr tone(const std::string& name) {
  return AudioClip::fromSamples(name, std::vector<int16_t>(44100 * 4, 1000), 1, 44100);
}

class SoundTest : public PlayerTest {
 protected:
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);

  void SetUp() override {
    floor(200.0f);
    spawn({0, 0, 0});
    GameObject& player = capsule->gameObject();
    body->myAudioSource = player.addComponent<AudioSource>();
    body->myAudioSource2 = player.addComponent<AudioSource>();
    body->walkloop = walk;
    body->runloop = run;
    body->crouchloop = crouch;
    body->hurtsounds = hurts;
  }

  AudioClipPtr walk = tone("walk"), run = tone("run"), crouch = tone("crouch");
  std::vector<AudioClipPtr> hurts{tone("hurt0"), tone("hurt1"), tone("hurt2")};
};

struct GaitCase {
  const char* name;
  float v;
  bool crouched;
  const char* clip;  // null: nothing plays
};

TEST_F(SoundTest, TheFootstepLoopFollowsTheGait) {
  const GaitCase cases[] = {
      {"walking", 0.5f, false, "walk"},   {"running", 1.0f, false, "run"},
      {"crouching", 1.0f, true, "crouch"}, {"back to a walk", 0.5f, false, "walk"},
      {"standing still", 0.0f, false, nullptr},
  };
  for (const GaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (body->crouched() != c.crouched) tap("Crouch");
    input.injectAxis("Vertical", c.v);
    step(5);
    AudioSource& steps = *body->myAudioSource;
    EXPECT_EQ(steps.isPlaying(), c.clip != nullptr);
    if (c.clip) {
      EXPECT_EQ(steps.clip()->name(), c.clip);
    }
  }
}

TEST_F(SoundTest, HurtSoundsNeverRepeatAndFootstepsDrownThem) {
  std::string last = "hurt0";
  for (int i = 0; i < 6; ++i) {
    body->Damage(1.0f);
    const std::string played = body->myAudioSource2->clip()->name();
    EXPECT_NE(played, last) << "the same cry twice running";
    EXPECT_EQ(body->hurtsounds[0]->name(), played) << "slot 0 keeps the last one";
    last = played;
    step();
  }
  EXPECT_TRUE(playercontroller::isTakingDamage);
  step(static_cast<int>(2.0f / kDt) + 1);
  input.injectAxis("Vertical", 0.5f);
  step(5);
  ASSERT_TRUE(body->myAudioSource->isPlaying());
  const float before = body->hitpoints;
  body->Damage(5.0f);
  EXPECT_FLOAT_EQ(body->hitpoints, before - 5.0f);
  EXPECT_FALSE(playercontroller::isTakingDamage) << "no flash over the footsteps";
  EXPECT_EQ(body->myAudioSource2->clip()->name(), last) << "and no new hurt sound";
}

TEST_F(SoundTest, WithSoundOffNothingPlays) {
  keys::Sound.set(0);
  input.injectAxis("Vertical", 1.0f);
  step(5);
  body->Damage(1.0f);
  EXPECT_FALSE(body->myAudioSource->isPlaying());
  EXPECT_FALSE(body->myAudioSource2->isPlaying());
  EXPECT_FLOAT_EQ(body->hitpoints, 999.0f);
  keys::Sound.set(1);
}

}  // namespace
}  // namespace player_test
