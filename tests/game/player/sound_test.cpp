// The player's sounds: the footstep loop follows the gait and the ground, footsteps drown a hurt
// sound and its flash while the hit points still go down, glass impacts and hit markers sound, and
// every sound shipped is listed and played somewhere.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/prefab.h"
#include "game/core/saved_keys.h"
#include "game/player/cue_sound.h"
#include "game/scenes/crosshair_hud.h"
#include "game/scenes/impact_templates.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Surrounds a walking player with named clips and reads back which clip each audio source holds,
// so this helper only has to give flat samples, four seconds long, a name to be told apart by.
// myAudioSource carries the footstep loop and myAudioSource2 the take-off and hurt sounds;
// injected input, ground tags and damage drive them. The last test plays nothing: it compares the
// README table, the wav files on disk and the text of the game's code.
AudioClipPtr tone(const std::string& name) {
  return AudioClip::fromSamples(name, std::vector<int16_t>(44100 * 4, 1000), 1, 44100);
}

class SoundTest : public PlayerTest {
 protected:
  // Built as a member, so the audio system is already in the engine when SetUp adds sources to the
  // player.
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);

  void SetUp() override {
    ground = &floor(200.0f).gameObject();
    ground->setTag("concrete");
    spawn({0, 0, 0});
    GameObject& player = capsule->gameObject();
    body->myAudioSource = player.addComponent<AudioSource>();
    body->myAudioSource2 = player.addComponent<AudioSource>();
    body->walkloop = walk;
    body->runloop = run;
    body->crouchloop = crouch;
    // The three clips go in the order walk, run, crouch and are named tag first, as in "wood_run",
    // so a test can work out the expected name. "concrete" gets no entry and is left to the plain
    // loops set above.
    for (const char* tag : {"metal", "wood", "water", "glass"}) {
      const std::string t = tag;
      body->surfacesteps.push_back({t, {tone(t + "_walk"), tone(t + "_run"), tone(t + "_crouch")}});
    }
    body->hurtsounds = hurts;
  }

  // The Crouch button toggles, so it is tapped only when the posture differs; asking twice for the
  // same posture would otherwise undo it.
  void setCrouched(bool crouched) {
    if (body->crouched() != crouched) tap("Crouch");
  }

  GameObject* ground = nullptr;

  AudioClipPtr walk = tone("walk"), run = tone("run"), crouch = tone("crouch");
  std::vector<AudioClipPtr> hurts{tone("hurt0"), tone("hurt1"), tone("hurt2")};
};

// v goes to the Vertical axis: 0.5 walks and 1 runs, but a crouched player at 1 still gets the
// crouch loop.
struct GaitCase {
  const char* name;
  float v;
  bool crouched;
  const char* clip;  // null: nothing plays
};

TEST_F(SoundTest, TheFootstepLoopFollowsTheGait) {
  // The cases run on one player and each starts from the state the last one left. The order
  // therefore also covers standing up out of a crouch and the loop stopping when the axis returns
  // to 0.
  const GaitCase cases[] = {
      {"walking", 0.5f, false, "walk"},   {"running", 1.0f, false, "run"},
      {"crouching", 1.0f, true, "crouch"}, {"back to a walk", 0.5f, false, "walk"},
      {"standing still", 0.0f, false, nullptr},
  };
  for (const GaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    setCrouched(c.crouched);
    input.injectAxis("Vertical", c.v);
    step(5);
    AudioSource& steps = *body->myAudioSource;
    EXPECT_EQ(steps.isPlaying(), c.clip != nullptr);
    if (c.clip) {
      EXPECT_EQ(steps.clip()->name(), c.clip);
    }
  }
}

TEST_F(SoundTest, TheFootstepLoopFollowsTheGroundForEveryGait) {
  struct GroundCase {
    const char* tag;
    const char* loops;  // what the clip names start with
  };
  // An empty prefix marks a tag without its own entry in surfacesteps, which must fall back on the
  // plain loops: "Untagged" while running expects "run", "metal" expects "metal_run".
  const GroundCase grounds[] = {{"concrete", ""},     {"nodecal", ""},    {"Untagged", ""},   {"metal", "metal_"},
                                {"wood", "wood_"},    {"water", "water_"}, {"glass", "glass_"}};
  const GaitCase gaits[] = {{"walk", 0.5f, false, "walk"}, {"run", 1.0f, false, "run"}, {"crouch", 1.0f, true, "crouch"}};
  for (const GroundCase& g : grounds) {
    ground->setTag(g.tag);
    for (const GaitCase& gait : gaits) {
      SCOPED_TRACE(std::string(g.tag) + ", " + gait.name);
      setCrouched(gait.crouched);
      input.injectAxis("Vertical", gait.v);
      step(5);
      EXPECT_EQ(body->groundSurface(), g.tag);
      ASSERT_TRUE(body->myAudioSource->isPlaying());
      EXPECT_EQ(body->myAudioSource->clip()->name(), std::string(g.loops) + gait.clip);
    }
  }
}

TEST_F(SoundTest, AMetalPlateOnTheFloorSwitchesTheLoopOnceEachWayAndItPlaysThrough) {
  // The plate covers z from 2 to 4 and its top is 5 cm above the floor, low enough to be walked
  // over without a jump.
  box("Plate", {0, 0.025f, 3}, {6, 0.05f, 2}).gameObject().setTag("metal");  // across the way ahead
  struct Run {
    std::string clip;
    std::vector<float> times;
  };
  std::vector<Run> runs;
  input.injectAxis("Vertical", 0.5f);
  // The frame limit ends the loop if the player gets stuck; the assertion on z after it then
  // reports that.
  for (int frame = 0; frame < 100 && feet().z < 6.0f; ++frame) {
    step();
    const AudioSource& steps = *body->myAudioSource;
    if (!steps.clip()) continue;
    // A new entry opens only when the clip name changes, so the list holds one entry per stretch
    // of ground, with the playback position at every frame of it. A loop that flickered between
    // clips at the plate's edge would show up as extra entries.
    if (runs.empty() || runs.back().clip != steps.clip()->name()) runs.push_back({steps.clip()->name(), {}});
    runs.back().times.push_back(steps.time());
  }
  ASSERT_GT(feet().z, 6.0f) << "walked over the plate";
  std::vector<std::string> clips;
  for (const Run& r : runs) clips.push_back(r.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"walk", "metal_walk", "walk"}));
  for (const Run& r : runs) {
    SCOPED_TRACE(r.clip);
    // A restart would make the playback position drop within a stretch. This relies on no stretch
    // lasting the four seconds after which the clip itself would wrap round.
    for (size_t i = 1; i < r.times.size(); ++i) ASSERT_GE(r.times[i], r.times[i - 1]) << "restarted at frame " << i;
    EXPECT_GT(r.times.back(), r.times.front()) << "the loop goes on while the ground stays the same";
  }
}

TEST_F(SoundTest, OnTheRimOfALedgeTheStepsStayThoseOfTheLedge) {
  box("Crate", {0, 0.5f, 10}, {2, 1, 40}).gameObject().setTag("metal");  // the crate's side at x = 1
  capsule->transform().setPosition({0.9f, 1.0f, 0.0f});
  input.injectAxis("Vertical", 0.5f);
  step(10);
  ASSERT_EQ(body->groundSurface(), "metal");
  // At x = 1.25 the axis is a quarter of a metre beyond the crate's side, with the concrete floor
  // a metre below it. A lookup straight down the axis would report concrete, although the capsule
  // still rests on metal.
  capsule->transform().setPosition({1.25f, feet().y, feet().z});  // the capsule's rim on the edge, its axis past it
  step(5);
  ASSERT_TRUE(capsule->isGrounded());
  EXPECT_EQ(body->groundSurface(), "metal");
  EXPECT_EQ(body->myAudioSource->clip()->name(), "metal_walk");
}

TEST_F(SoundTest, AJumpSoundsAtTakeOffAndNoHeldCopyFinishesAfterTheLanding) {
  body->jumpclip = AudioClip::fromSamples("jump", std::vector<int16_t>(22050, 1000), 1, 44100);  // 0.5 s
  input.injectAxis("Vertical", 0.5f);
  step(80);  // walking, past the first jump's wait
  input.injectButton("Jump", true);
  step();
  input.injectButton("Jump", false);
  // Leaving the ground may take a few steps after the press; the limit keeps a jump that never
  // happens from hanging the test.
  for (int frames = 0; capsule->isGrounded() && frames < 5; ++frames) step();
  ASSERT_FALSE(capsule->isGrounded());
  EXPECT_TRUE(body->myAudioSource2->isPlaying()) << "the take-off";
  for (int frames = 0; !capsule->isGrounded() && frames < 100; ++frames) step();
  ASSERT_TRUE(capsule->isGrounded());
  step(5);  // the steps go on, and with them whatever the air held on their source
  ASSERT_TRUE(body->myAudioSource->isPlaying());
  body->myAudioSource->setClip(nullptr);  // stops the loop, leaving only extra sounds on the source
  EXPECT_FALSE(body->myAudioSource->isPlaying()) << "a second jump sound, held in the air, finishes on the ground";
}

TEST_F(SoundTest, HurtSoundsNeverRepeatAndFootstepsDrownThem) {
  // SetUp puts hurt0 in slot 0, the place of the last cry played, so even the first hit must
  // choose another one.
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
  // Waits a little over two seconds for the flash of the six hits to end; if it were still on, the
  // later check that footsteps suppress the flash could not hold.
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
  // The hit still costs its point, from 1000 to 999: the sound setting must not touch the damage.
  EXPECT_FLOAT_EQ(body->hitpoints, 999.0f);
  // Switches the setting back on; the checks above are EXPECTs, which do not leave the test, so
  // this line is reached even when one fails.
  keys::Sound.set(1);
}

TEST_F(SoundTest, AGlassImpactTinklesAndEveryHitMarkerTicksWhileSoundIsOn) {
  GameObject& glass = instantiate(impactTemplate("glass"), {0, 1, 5});
  const auto* tinkle = glass.getComponent<CueSound>();
  // Fatal on purpose, as the next line goes through both pointers.
  ASSERT_TRUE(tinkle && tinkle->clip());
  EXPECT_EQ(tinkle->clip()->name(), "glass_tinkle");
  EXPECT_TRUE(glass.getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(instantiate(impactTemplate("concrete"), {1, 1, 5}).getComponent<CueSound>(), nullptr) << "concrete is quiet";

  const CrosshairHud hud = buildCrosshairHud();
  for (GameObject* marker : {hud.bodyHitMarker.get(), hud.headHitMarker.get()}) {
    SCOPED_TRACE(marker->name());
    marker->setActive(true);
    EXPECT_TRUE(marker->getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(marker->getComponent<CueSound>()->clip()->name(), "hit_tick");
    // The cue starts when the marker becomes active, so the marker has to go off and on again
    // before the changed setting can show.
    marker->setActive(false);
    keys::Sound.set(0);
    marker->setActive(true);
    EXPECT_FALSE(marker->getComponent<AudioSource>()->isPlaying()) << "silent with sound off";
    marker->setActive(false);
    keys::Sound.set(1);
  }
}

// Sounds shipped without a place to play yet; each must not be referenced until it gets one.
const std::set<std::string> kWaitingForAPlace = {};

/// The names in the first column of the README's table.
std::vector<std::string> listedSounds(const std::filesystem::path& readme) {
  std::ifstream in(readme);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // Keeps only lines that begin with "| " and drops the heading row, which begins with "| name".
    // A separator row passes the filter only if a space follows its first bar, so it must be
    // written as "|---".
    if (line.rfind("| ", 0) != 0 || line.rfind("| name", 0) == 0) continue;
    // Cuts out the text between the first two bars: "| a, b | x |" gives "a, b ", which the loop
    // below splits at the comma into "a" and "b", without the spaces around them.
    std::stringstream column(line.substr(2, line.find('|', 2) - 2));
    for (std::string name; std::getline(column >> std::ws, name, ',');)
      names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

/// Every header and source file of the game, one after another.
std::string gameCode(const std::filesystem::path& root) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
    const auto ext = entry.path().extension();
    // Only code files are read, so a name that appears just in a data file does not count as
    // played.
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    all += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

TEST(SoundFiles, EverySoundIsListedShippedAndPlayedByTheGame) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(BREACHLINE_DATA_DIR).parent_path();
  const fs::path sounds = root / "assets" / "sounds";
  const std::vector<std::string> listed = listedSounds(sounds / "README.md");
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(listed.empty());
  const std::string code = gameCode(root);
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::exists(sounds / (name + ".wav"))) << "listed but not shipped";
    // The quotes are part of the search, so "hit" is not found inside "hit_tick". It is a plain
    // text search: a name put together at run time would not be found.
    const bool played = code.find('"' + name + '"') != std::string::npos;
    // The two sides must agree both ways: a sound outside the waiting list needs a mention in the
    // code, and one on the list must have none.
    EXPECT_EQ(played, !kWaitingForAPlace.count(name)) << (played ? "has a place now: drop it from the waiting list"
                                                                 : "shipped but nothing plays it");
  }
  const std::set<std::string> documented(listed.begin(), listed.end());
  // The opposite direction to the loop above: each wav file on disk must have its row in the
  // table.
  for (const auto& file : fs::directory_iterator(sounds)) {
    if (file.path().extension() != ".wav") continue;
    EXPECT_TRUE(documented.count(file.path().stem().string())) << file.path() << " is not listed";
  }
}

}  // namespace
}  // namespace player_test
