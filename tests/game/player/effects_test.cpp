// Casings, explosions and flickering lights: an explosion's damage per hit zone and none to the
// player, its push and the health bar's dip, its sound; the casing cap, lifetime, layer and ring;
// the never-repeating clip pick; the light's flicker; and the templates as levels spawn them.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_image.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/core/saved_keys.h"
#include "game/player/capped_effects.h"
#include "game/player/explosion_force.h"
#include "game/player/fresh_clips.h"
#include "game/player/lightflicker.h"
#include "game/player/shell.h"
#include "game/scenes/effect_templates.h"
#include "game/scenes/player_rig.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// 16000 samples at 16000 a second on one channel make a clip of one second, long enough that a
// sound begun on landing is still playing when a test looks at it a few frames later.
AudioClipPtr tone(const std::string& name) {
  return AudioClip::fromSamples(name, std::vector<int16_t>(16000, 1000), 1, 16000);
}

// Each clip is an object of its own, so tests can tell picks apart by pointer although the samples
// are the same.
std::vector<AudioClipPtr> tones(int count) {
  std::vector<AudioClipPtr> out;
  for (int i = 0; i < count; ++i) out.push_back(tone("clip" + std::to_string(i)));
  return out;
}


class EffectsTest : public PlayerTest {
 protected:
  // Silent output needs no sound device, yet sources still report their clip, their time and
  // whether they are playing. As a member initialiser it is in place before SetUp() and any
  // spawned source.
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);

  // Builds a blast that goes off in a later step, not on creation, so a test may still set its
  // damage or rotation on the returned component before it steps. Play-on-awake is off so that a
  // playing source proves the explosion started it.
  explosionForce& explode(const Vec3& at, std::vector<AudioClipPtr> sounds = tones(2)) {
    GameObject& o = GameObject::create("Explosion");
    o.transform().setPosition(at);
    o.addComponent<AudioSource>().setPlayOnAwake(false);
    auto& blast = o.addComponent<explosionForce>();
    blast.explodeSounds = FreshClips(std::move(sounds));
    return blast;
  }

  /// An enemy root with a big health and the damage log, standing at the origin.
  EnemyDamageController& enemy() {
    GameObject& root = GameObject::create("Enemy");
    root.setTag("Enemy");
    root.addComponent<DamageLog>();
    auto& health = root.addComponent<EnemyDamageController>();
    // Far more than the tests deal, so the enemy outlives them and the loss can be read off the
    // remaining health.
    health.Health = 10000.0f;
    return health;
  }

  // Hangs a small sphere with its own tag and damage multiplier below the enemy root. The root
  // carries the log and the health, so a zone's hits are read there and not on the zone.
  static void zone(EnemyDamageController& on, const char* tag, float multiplier, const Vec3& at) {
    GameObject& o = GameObject::create(tag, &on.transform());
    o.setTag(tag);
    o.transform().setLocalPosition(at);
    o.addComponent<SphereCollider>().radius = 0.2f;
    o.addComponent<BodyPartsDamage>().DamageMultiplayer = multiplier;
  }

  /// A casing as the template makes it, dropped from `height` above the floor.
  shell& dropCasing(float height = 1.0f) {
    GameObject& o = instantiate(shellTemplate(), {0.0f, height, 0.0f});
    return *o.getComponent<shell>();
  }

  // Adding a half before the cut rounds to the nearest frame, since a float quotient may fall just
  // below a whole number and lose one.
  void stepSeconds(float s) { step(static_cast<int>(s / kDt + 0.5f)); }
};

// The message and the health loss are separate figures. Body, Arm, Leg and Head each pass on the
// blast's 150, which gives four log entries, but health falls by the fixed shot damage times the
// zone's multiplier: 1 + 0.5 + 2 = 3.5 shots, with nothing for the head. The foot at 7 m hears
// nothing.
TEST_F(EffectsTest, AnExplosionSendsOneDamageMessagePerHitZoneInReachAndNoneToThePlayer) {
  struct Zone {
    const char* tag;
    float multiplier, distance;
  };
  const Zone zones[] = {{"Body", 1.0f, 1.0f}, {"Arm", 0.5f, 2.0f}, {"Leg", 2.0f, 3.5f},
                        {"Head", 2.0f, 1.5f},  // heard, but shots and blasts do not hurt a head
                        {"FarFoot", 4.0f, 7.0f}};
  EnemyDamageController& soldier = enemy();
  for (const Zone& z : zones) zone(soldier, z.tag, z.multiplier, {z.distance, 0.0f, 0.0f});
  floor(50.0f);
  // Two metres is well within reach, as the leg at 3.5 m is hit, so an unhurt player shows that he
  // is passed over and not merely missed. He stands on the z axis, clear of the zones along x.
  spawn({0.0f, 0.0f, 2.0f});
  // Something the player carries, below the tagged capsule, is the player's too.
  GameObject& carried = GameObject::create("Carried", &capsule->transform());
  carried.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  carried.addComponent<SphereCollider>().radius = 0.2f;
  step();

  explode({0.0f, 0.0f, 0.0f}).damage = 150.0f;
  step();

  const auto& heard = soldier.getComponent<DamageLog>()->amounts;
  EXPECT_EQ(heard, std::vector<float>(4, 150.0f)) << "Body, Arm, Leg and Head in reach, once each";
  EXPECT_FLOAT_EQ(soldier.Health, 10000.0f - BodyPartsDamage::kShotDamage * (1.0f + 0.5f + 2.0f));
  EXPECT_FLOAT_EQ(body->hitpoints, body->maxhitpoints) << "the player takes no damage";
}

// Between them the cases bracket the reach: a ball about 4 m off is pushed and one about 7 m off
// is not.
TEST_F(EffectsTest, AnExplosionPushesRigidBodiesInReachAwayAndUpAndLeavesTheRestAlone) {
  struct Case {
    const char* name;
    Vec3 at;
    bool pushed;
  };
  const Case cases[] = {{"near", {1.5f, 0.5f, 0.0f}, true},
                        {"at the edge", {0.0f, 0.5f, -4.0f}, true},
                        {"out of reach", {-7.0f, 0.5f, 0.0f}, false}};
  floor(50.0f);
  std::vector<Rigidbody*> balls;
  for (const Case& c : cases) balls.push_back(&ball(c.name, c.at));
  // Balls still dropping would have a speed of their own and spoil the check that the far one
  // stays almost still.
  step(20);  // settled on the floor

  explode({0.0f, 0.2f, 0.0f});
  step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Vec3 v = balls[i]->velocity();
    // The blast sits at x = z = 0, so a ball's own flat position, normalised, is the direction
    // away from it.
    const Vec3 away = glm::normalize(Vec3(cases[i].at.x, 0.0f, cases[i].at.z));
    if (cases[i].pushed) {
      EXPECT_GT(glm::dot(v, away), 0.5f);
      EXPECT_GT(v.y, 0.2f) << "the upward modifier lifts it";
    } else {
      EXPECT_LT(glm::length(v), 0.05f);
    }
  }
}

// The dip counts pushed bodies, not explosions: two crates near a player at 3 m cost two dips, and
// no crates cost none, so the player does not count as a body. The limit is strict, as a player at
// exactly 5 m sees no dip. Only the bar moves; the hitpoints stay full.
TEST_F(EffectsTest, EachPushDipsTheHealthBarOnlyWhileThePlayerIsCloserThanFive) {
  struct Case {
    const char* name;
    float playerDistance;
    int bodies;
    float dip;
  };
  const Case cases[] = {{"close, two bodies", 3.0f, 2, 2 * explosionForce::kHealthBarDip},
                        {"close, no body", 3.0f, 0, 0.0f},
                        {"at five", 5.0f, 2, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the rig, its tagged bar and the crates of one case out of
    // the next.
    Engine own{EngineConfig{.fixedDeltaTime = kDt}};
    own.addSystem<PhysicsWorld>();
    const PlayerRig rig = buildPlayerRig(defaultGunRoster());  // its bar is the one tagged "HealthBar"
    rig.root->gameObject().setActive(true);
    rig.root->setPosition({c.playerDistance, 0.0f, 0.0f});
    for (int i = 0; i < c.bodies; ++i) {
      GameObject& crate = GameObject::create("Crate");
      crate.transform().setPosition({0.0f, 0.5f, 1.0f + static_cast<float>(i)});
      crate.addComponent<BoxCollider>();
      crate.addComponent<Rigidbody>();
    }
    // The rig gets one frame to start up before the bar is read, so that the difference measured
    // belongs to the explosion alone.
    own.runFrames(1, kDt);
    auto& player = *rig.root->gameObject().getComponent<playercontroller>();
    const float before = player.HealthBar->fillAmount();

    GameObject& o = GameObject::create("Explosion");
    // No audio source and no clips here: the push and the dip must work without them.
    o.addComponent<explosionForce>();
    own.runFrames(1, kDt);
    EXPECT_NEAR(player.HealthBar->fillAmount(), before - c.dip, 1e-7f);
    EXPECT_FLOAT_EQ(player.hitpoints, player.maxhitpoints);
  }
}

TEST_F(EffectsTest, AnExplosionTurnsPlaysADifferentBlastThanTheLastAndGoesAfterItsTime) {
  explosionForce& blast = explode({0.0f, 0.0f, 0.0f});
  blast.myrotation = {-90.0f, 30.0f, 0.0f};
  // The reference turns false once the object is destroyed, which lets the test watch it go.
  // `blast` itself is a plain reference and must not be used after that.
  Ref<GameObject> object = blast.gameObject();
  // Slot 0 counts as the clip played last, even before the first pick, so of the two clips only
  // the other may sound.
  const AudioClipPtr last = blast.explodeSounds.clips()[0];
  step();
  AudioSource& source = *object->getComponent<AudioSource>();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NE(source.clip(), last);
  EXPECT_GE(source.pitch(), 0.9f);
  EXPECT_LE(source.pitch(), 1.0f);
  EXPECT_NEAR(angleBetween(object->transform().rotation(), eulerToQuat({-90.0f, 30.0f, 0.0f})), 0.0f, 0.1f);
  // Looks 0.1 s before the lifetime ends and again 0.1 s after it, which leaves room for the few
  // frames of rounding.
  stepSeconds(blast.waitTime - 0.1f);
  EXPECT_TRUE(object);
  stepSeconds(0.2f);
  EXPECT_FALSE(object);
}

TEST_F(EffectsTest, WithSoundOffNeitherTheExplosionNorTheCasingSounds) {
  keys::Sound.set(0);
  floor(50.0f);
  // At (5, 5) the blast is about 7.07 m from the casing, farther than the 7 m at which a body is
  // left alone, so it cannot disturb the landing.
  Ref<AudioSource> blast = explode({5.0f, 0.0f, 5.0f}).gameObject().getComponent<AudioSource>();
  // A casing source left to play on its own is stopped before the casing's first frame.
  shell& casing = dropCasing(0.3f);
  casing.myAudioSource->setClip(tone("hum"));
  casing.myAudioSource->play();
  step();
  EXPECT_FALSE(casing.myAudioSource->isPlaying());
  stepSeconds(1.0f);  // landed
  EXPECT_FALSE(blast->isPlaying());
  EXPECT_FALSE(casing.myAudioSource->isPlaying());
  EXPECT_EQ(casing.gameObject().layer(), Layers::nameToLayer("Ignore Raycast")) << "it did land";
}

TEST_F(EffectsTest, FreshClipsNeverRepeatTheLastPickAndReachEveryOther) {
  for (int count : {2, 3, 5}) {
    SCOPED_TRACE(count);
    const std::vector<AudioClipPtr> all = tones(count);
    FreshClips clips{all};
    // A fixed seed makes the picks the same on each run, so a failure can be repeated.
    Random random{7};
    // The first pick is bound by the rule too: slot 0 stands for a clip just played, so `all[0]`
    // may not open the run. With two clips the picks simply alternate.
    AudioClipPtr last = all[0];
    std::set<const AudioClip*> heard;
    for (int i = 0; i < 200; ++i) {
      const AudioClipPtr picked = clips.pick(random);
      ASSERT_NE(picked, last) << "pick " << i;
      EXPECT_EQ(clips.clips()[0], picked) << "slot 0 keeps the last";
      heard.insert(picked.get());
      last = picked;
    }
    EXPECT_EQ(heard.size(), static_cast<size_t>(count));
    // Comparing sets ignores the order, which picks change, yet still shows a lost clip or one
    // copied over another, since either leaves a pointer missing.
    EXPECT_EQ(std::set<AudioClipPtr>(clips.clips().begin(), clips.clips().end()),
              std::set<AudioClipPtr>(all.begin(), all.end()))
        << "picks reorder, never lose a clip";
  }
  Random random{7};
  // A single clip is always the last one, so there is nothing left to pick and the answer is null,
  // as it is for an empty list. Callers have to expect that.
  EXPECT_EQ(FreshClips{tones(1)}.pick(random), nullptr);
  EXPECT_EQ(FreshClips{}.pick(random), nullptr);
}

// Each explosion is a new object, so the last pick has to be remembered across instances of the
// template; a memory held by each instance alone would start afresh and could repeat a blast.
TEST_F(EffectsTest, ExplosionsOfOneTemplateNeverPlayTheSameBlastTwiceRunning) {
  const Prefab blast = explosionTemplate();
  std::string last;
  for (int i = 0; i < 6; ++i) {
    GameObject& o = instantiate(blast, {10.0f * static_cast<float>(i), 0.0f, 0.0f});
    step();
    AudioSource& source = *o.getComponent<AudioSource>();
    ASSERT_TRUE(source.clip());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NE(source.clip()->name(), last) << "explosion " << i;
    last = source.clip()->name();
  }
}

TEST_F(EffectsTest, AtMostThirtyTwoCasingsStandAndTheOldestGoFirst) {
  floor(50.0f);
  std::vector<Ref<GameObject>> casings;
  for (int i = 0; i < 40; ++i) {
    // The heights run from 0.2 to 4.1 in steps of 0.1, so the casings do not all start in the same
    // spot.
    casings.emplace_back(dropCasing(0.2f + 0.1f * static_cast<float>(i)).gameObject());
    // Checked right after each spawn with no step between, so the count may not pass the cap even
    // within one frame.
    EXPECT_LE(shell::casings.standing(), shell::kMaxStanding);
  }
  step();
  // 40 casings less the 32 allowed leaves 8 to go, and the oldest are numbers 0 to 7.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(static_cast<bool>(casings[i]), i >= 8) << "casing " << i;
  EXPECT_EQ(shell::casings.standing(), 32u);
}

TEST_F(EffectsTest, EachCasingGoesAfterItsLifetimeAndFreesItsPlace) {
  floor(50.0f);
  std::vector<Ref<GameObject>> first;
  // Twenty stay under the cap of 32, so only their lifetime can remove them.
  for (int i = 0; i < 20; ++i) first.emplace_back(dropCasing().gameObject());
  stepSeconds(first.front()->getComponent<shell>()->waitTime - 0.1f);
  EXPECT_TRUE(first.front());
  stepSeconds(0.2f);
  for (const auto& c : first) EXPECT_FALSE(c);
  EXPECT_EQ(shell::casings.standing(), 0u);

  // The gone ones no longer count: twenty more all stand.
  std::vector<Ref<GameObject>> second;
  // If the first twenty still held their places, these would bring the count to 40, and the cap
  // would throw some of them out.
  for (int i = 0; i < 20; ++i) second.emplace_back(dropCasing().gameObject());
  step();
  for (const auto& c : second) EXPECT_TRUE(c);
}

// With room for three, marks 0, 1 and 2 stand. Mark 1 goes, so mark 3 fits without pushing
// anything out and 0, 2 and 3 stand. Mark 4 then drives out 0 and mark 5 drives out 2, leaving 3,
// 4 and 5.
TEST_F(EffectsTest, CappedEffectsKeepTheNewestAndForgetThoseGoneOnTheirOwn) {
  CappedEffects cap{3};
  std::vector<Ref<GameObject>> marks;
  auto spawnMark = [&] {
    marks.emplace_back(GameObject::create("Mark" + std::to_string(marks.size())));
    cap.admit(*marks.back());
  };
  for (int i = 0; i < 3; ++i) spawnMark();
  GameObject::destroy(*marks[1]);  // went on its own: its place is free at once
  spawnMark();
  step();
  EXPECT_TRUE(marks[0]) << "the oldest stays while there is room";
  EXPECT_EQ(cap.standing(), 3u);
  spawnMark();
  spawnMark();
  step();
  const bool expected[] = {false, false, false, true, true, true};
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(static_cast<bool>(marks[i]), expected[i]) << "mark " << i;
}

TEST_F(EffectsTest, ALandingCasingTakesItsLayerAndRingsOnlyWhileQuiet) {
  struct Case {
    const char* name;
    LayerMask mask;
    int layer;
  };
  // The landing layer is the number of the lowest bit set in the mask: bits 9 and 2 together give
  // 2. An empty mask gives layer 0, the one the casing already had.
  const Case cases[] = {{"one layer", Layers::bit(4), 4},
                        {"lowest of several", Layers::bit(9) | Layers::bit(2), 2},
                        {"none designated", 0, 0}};
  floor(50.0f);
  const std::vector<AudioClipPtr> rings = tones(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell& casing = dropCasing(0.5f);
    casing.desiredmask = c.mask;
    casing.shellsounds = rings;
    step();
    EXPECT_EQ(casing.gameObject().layer(), 0) << "untouched in the air";
    // A fall of 0.5 m takes about 0.32 s under normal gravity, so 0.6 s covers the landing and
    // still leaves the one-second ring sounding.
    stepSeconds(0.6f);
    EXPECT_EQ(casing.gameObject().layer(), c.layer);
    AudioSource& source = *casing.myAudioSource;
    ASSERT_TRUE(source.isPlaying());
    const AudioClipPtr ringing = source.clip();
    EXPECT_NE(std::find(rings.begin(), rings.end(), ringing), rings.end());
    const float into = source.time();
    // Called by hand so that the second contact surely comes during the ring. A restart would show
    // as a new clip or as a play time back at zero.
    casing.onCollisionEnter(Collision{});  // a bounce while it rings
    EXPECT_EQ(source.clip(), ringing);
    EXPECT_FLOAT_EQ(source.time(), into) << "not started again";
  }
}

TEST_F(EffectsTest, ALightFlickersBetweenItsBoundsAlongItsOwnNoiseRow) {
  struct Case {
    const char* name;
    float min, max;
  };
  const Case cases[] = {{"defaults", 0.5f, 2.5f}, {"steady", 1.0f, 1.0f}, {"reversed", 3.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& lamp = GameObject::create("Lamp");
    Light& light = lamp.addComponent<Light>(LightType::Point);
    auto& flicker = lamp.addComponent<Lightflicker>();
    flicker.minFlickerIntensity = c.min;
    flicker.maxFlickerIntensity = c.max;
    // The reversed case has its minimum above its maximum, so the bounds are sorted for the
    // checks, while the formula keeps them in the order given.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // The row is read only after a first step, which gives the component the chance to choose it.
    step();
    EXPECT_GE(flicker.noiseRow(), 0.0f);
    EXPECT_LE(flicker.noiseRow(), Lightflicker::kMaxNoiseRow);
    float previous = light.intensity();
    for (int i = 0; i < 150; ++i) {
      step();
      const float expected = lerp(c.min, c.max, perlinNoise(flicker.noiseRow(), Time::time()));
      ASSERT_NEAR(light.intensity(), expected, 1e-5f) << "frame " << i;
      ASSERT_GE(light.intensity(), lo - 1e-5f);
      ASSERT_LE(light.intensity(), hi + 1e-5f);
      // One frame may cover at most a tenth of the range: 0.2 for the defaults, and nothing beyond
      // rounding for the steady light.
      EXPECT_LE(std::abs(light.intensity() - previous), 0.1f * (hi - lo) + 1e-5f) << "smooth, frame " << i;
      previous = light.intensity();
    }
  }
}

TEST_F(EffectsTest, LightsFlickerOutOfStepAndHoldStillWhilePaused) {
  std::vector<Light*> lamps;
  for (int i = 0; i < 4; ++i) {
    GameObject& lamp = GameObject::create("Lamp");
    lamps.push_back(&lamp.addComponent<Light>(LightType::Point));
    lamp.addComponent<Lightflicker>();
  }
  GameObject& dark = GameObject::create("NoLightYet");
  dark.addComponent<Lightflicker>();  // no light to drive: skipped until one is added
  step();
  // A set drops equal values, so a size equal to the number of lamps means that no two share a
  // row; the intensities are compared the same way below.
  std::set<float> rows;
  for (Light* lamp : lamps) rows.insert(lamp->gameObject().getComponent<Lightflicker>()->noiseRow());
  EXPECT_EQ(rows.size(), lamps.size()) << "each light its own row";
  std::set<float> now;
  for (Light* lamp : lamps) now.insert(lamp->intensity());
  EXPECT_EQ(now.size(), lamps.size());
  Light& late = dark.addComponent<Light>(LightType::Point);
  step();
  EXPECT_NE(late.intensity(), 1.0f) << "picked up the light added later";

  // Frames still run at scale 0 but game time stands still, and as the intensity depends on that
  // time it must not move.
  Time::setTimeScale(0.0f);
  const float held = lamps[0]->intensity();
  step(30);
  EXPECT_FLOAT_EQ(lamps[0]->intensity(), held);
  // The time scale is global, so it is put back or later tests would run with time stopped.
  Time::setTimeScale(1.0f);
}

TEST_F(EffectsTest, TheExplosionTemplateBurnsUpwardUnderAFlickeringLight) {
  GameObject& o = instantiate(explosionTemplate(), {0.0f, 1.0f, 0.0f});
  // Five frames give the fire time to throw out particles; the check on the count keeps the loop
  // below from passing on an empty list.
  step(5);
  auto* fire = o.transform().find("Fire")->gameObject().getComponent<ParticleSystem>();
  ASSERT_GT(fire->particleCount(), 0);
  for (const Particle& p : fire->particles()) ASSERT_GT(p.velocity.y, 0.0f) << "thrown upward";
  Light& glow = *o.transform().find("FireLight")->gameObject().getComponent<Light>();
  const float first = glow.intensity();
  step(25);
  EXPECT_NE(glow.intensity(), first);
  // These are the flicker's default bounds, so the template's light is expected to stay within
  // them.
  EXPECT_GE(glow.intensity(), 0.5f);
  EXPECT_LE(glow.intensity(), 2.5f);
}

}  // namespace
}  // namespace player_test
