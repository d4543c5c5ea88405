// The accessibility settings: each survives a restart of the store and a damaged value reads as its
// default; each applies at once (a label's size, the crosshair's colours, a caption shown for a cue
// and gone after its time, a rumble on hit and on damage and none while vibration is off).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/physics_fixture.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/accessibility/accessibility_settings.h"
#include "game/accessibility/captions.h"
#include "game/accessibility/crosshair_palette.h"
#include "game/accessibility/vibration.h"
#include "game/actors/body_parts_damage.h"
#include "game/audio/game_play_sound.h"
#include "game/player/playercontroller.h"
#include "game/scenes/crosshair_hud.h"
#include "game/train/train_gun.h"
#include "game/train/train_mission.h"

namespace accessibility_test {
namespace {

using namespace engine;
using namespace game;

// The engine's fixed step and the length of the frames the tests run are this same value, so 50
// frames make one second of test time.
constexpr float kDt = 0.02f;

/// Puts a recording haptics service in place and hands back the recorder.
RecordingHaptics* recordHaptics() {
  auto recorder = std::make_unique<RecordingHaptics>();
  // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
  // service slot owns the recorder, so the pointer must not be used once another setHaptics call
  // has replaced it.
  RecordingHaptics* kept = recorder.get();
  setHaptics(std::move(recorder));
  return kept;
}

/// Leaves the settings in effect and the haptics service as a test found them.
class AccessibilityTest : public ::testing::Test {
 protected:
  // Must stay declared before `ui`: members are initialised in declaration order, and `ui` is
  // bound to a system added to this engine.
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  RecordingHaptics* rumbles = nullptr;

  void SetUp() override {
    // A store in memory starts each test without saved values and leaves no file behind.
    engine.setPrefs(makeMemoryPreferenceStore());
    rumbles = recordHaptics();
  }
  void TearDown() override {
    // The settings, the haptics service and the time scale are reached through free or static
    // functions, not through this fixture's engine, so without these resets the next test in the
    // process would inherit them.
    applyAccessibility({});
    setHaptics(nullptr);
    Time::setTimeScale(1.0f);
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 2.1 s is 105 frames, even if the float
  // division comes out as 104.9999.
  void runSeconds(float s) { engine.runFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
};

TEST_F(AccessibilityTest, EverySettingSurvivesARestartAndTheResetStoresTheDefaults) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "access_prefs_restart.db";
  std::filesystem::remove(file);
  // Both switches are on because they default to off; a write that got lost would then show up as
  // a difference.
  const AccessibilitySettings chosen{140, 2, true, true};
  {
    // Each block's end destroys its store, so opening the same file again stands for a restart.
    auto store = openSqlitePreferenceStore(file.string());
    setTextSizePercent(chosen.textSizePercent, *store);
    setCrosshairPalette(chosen.crosshairPalette, *store);
    setSubtitles(chosen.subtitles, *store);
    setVibration(chosen.vibration, *store);
    EXPECT_EQ(accessibility(), chosen) << "each setter applies at once";
  }
  // Puts the defaults in effect, so the match below has to come from the file and not from what
  // the setters left in memory.
  applyAccessibility({});
  {
    auto store = openSqlitePreferenceStore(file.string());
    applyStoredAccessibility(*store);
    EXPECT_EQ(accessibility(), chosen) << "read back after the restart";
    EXPECT_FLOAT_EQ(Text::globalScale(), 1.4f);
    resetAccessibilitySettings(*store);
    EXPECT_EQ(accessibility(), AccessibilitySettings{});
  }
  auto store = openSqlitePreferenceStore(file.string());
  EXPECT_EQ(loadAccessibilitySettings(*store), AccessibilitySettings{}) << "the reset was stored";
  // The store is let go before its file is removed, since some platforms refuse to delete a file
  // that is still open.
  store.reset();
  std::filesystem::remove(file);
}

TEST_F(AccessibilityTest, ADamagedOrOutOfRangeValueReadsAsItsDefault) {
  PreferenceStore& store = engine.prefs();
  // Values on both sides of the valid ranges: palettes run from 0 to 2, so -1 and 3 are the
  // nearest misses, and a switch accepts 0 or 1.
  const struct {
    IntKey key;
    int stored;
  } ints[] = {{keys::OptTextSizePct, 400}, {keys::OptTextSizePct, 89}, {keys::OptCrosshairPalette, 3},
              {keys::OptCrosshairPalette, -1}, {keys::OptSubtitles, 2}, {keys::OptVibration, -7}};
  for (const auto& c : ints) {
    c.key.set(c.stored, store);
    EXPECT_EQ(loadAccessibilitySettings(store), AccessibilitySettings{}) << c.key.name << " " << c.stored;
    // Restoring the fallback leaves one bad value in the store at a time, so a failure points at
    // the case named in its message.
    c.key.set(c.key.fallback, store);
  }
  for (const IntKey& key : {keys::OptTextSizePct, keys::OptSubtitles}) {
    store.setString(key.name, "garbage");
    EXPECT_EQ(loadAccessibilitySettings(store), AccessibilitySettings{}) << key.name << " holding text";
    key.set(key.fallback, store);
  }
  keys::OptTextSizePct.set(120, store);
  keys::OptCrosshairPalette.set(1, store);
  EXPECT_EQ(loadAccessibilitySettings(store), (AccessibilitySettings{120, 1, false, false})) << "sound values kept";

  setTextSizePercent(137, store);  // a setter holds its value on the slider's steps and in range
  EXPECT_EQ(keys::OptTextSizePct.get(store), 140);
  // A setter clamps, so 9 becomes the last palette, whereas the loader above turns an out-of-range
  // stored value into the default.
  setCrosshairPalette(9, store);
  EXPECT_EQ(keys::OptCrosshairPalette.get(store), kCrosshairPaletteCount - 1);
}

TEST_F(AccessibilityTest, TextSizeReachesALabelAtOnce) {
  Canvas& canvas = createCanvas("Canvas");
  Text& label = createText("Label", canvas.transform(), "OK", 40.0f, {600, 300});
  setTextSizePercent(150);
  // 40 at 150% is 60, and at 90% it is 36. No frame runs between the setter and the check, so the
  // layout must pick up the new scale when asked.
  EXPECT_FLOAT_EQ(label.layout().fontSize, 60.0f);
  setTextSizePercent(90);
  EXPECT_FLOAT_EQ(label.layout().fontSize, 36.0f);
}

TEST_F(AccessibilityTest, TheCrosshairTakesTheChosenPaletteAtOnce) {
  const CrosshairHud hud = buildCrosshairHud();
  engine.runFrame(kDt);
  EXPECT_EQ(hud.aim->color(), crosshairPalette(0).base);
  for (int palette = 1; palette < kCrosshairPaletteCount; ++palette) {
    setCrosshairPalette(palette);
    // Gives the HUD one frame to repaint before its colours are read.
    engine.runFrame(kDt);
    const CrosshairColours& c = crosshairPalette(palette);
    EXPECT_EQ(hud.aim->color(), c.base) << palette;
    EXPECT_EQ(hud.edges->color(), c.base) << palette;
    // Compared without alpha, which leaves this image free to have its own opacity.
    EXPECT_EQ(Vec3(hud.rotate->color()), Vec3(c.base)) << palette;
    for (UiImage* slash : hud.bodyHitMarker->getComponentsInChildren<UiImage>(true))
      EXPECT_EQ(slash->color(), c.base) << "hidden markers are painted too";
    for (UiImage* slash : hud.headHitMarker->getComponentsInChildren<UiImage>(true))
      EXPECT_EQ(slash->color(), c.alert);
  }
  // The palettes must keep base and alert apart in lightness, the cue every deficiency keeps.
  for (int p = 0; p < kCrosshairPaletteCount; ++p) {
    // Rec. 709 luma weights, which sum to 1. Pure green over pure red would give 0.7152 - 0.2126 =
    // 0.5026 and pass. The difference is signed, so base has to be the lighter of the two.
    const auto luma = [](Vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luma(crosshairPalette(p).base) - luma(crosshairPalette(p).alert), 0.3f) << p;
  }
}

TEST_F(AccessibilityTest, ACueIsCaptionedForItsTimeOnlyWhileSubtitlesAreOn) {
  Canvas& hud = createCanvas("HUD");
  CaptionBar& bar = buildCaptionBar(hud.transform(), 230.0f);
  engine.runFrame(kDt);
  showCue(Cue::Explosion);
  EXPECT_TRUE(bar.lines().empty()) << "off by default";

  setSubtitles(true);
  GamePlaySound& sounds = GameObject::create("Sounds").addComponent<GamePlaySound>();
  sounds.StopLevelFailedBGSound();  // a sound path captions its cue
  showCue(Cue::Explosion);
  showCue(Cue::Explosion);
  ASSERT_EQ(bar.lines(), (std::vector<std::string>{cueCaption(Cue::LevelFailed).text, cueCaption(Cue::Explosion).text}))
      << "a repeated cue is renewed, not shown twice";
  EXPECT_TRUE(bar.strip->activeSelf());
  EXPECT_NE(bar.text->text().find("[Explosion]"), std::string::npos);

  Time::setTimeScale(0.0f);  // captions count real time: a frozen junction does not hold them forever
  // The extra 0.1 s steps past the expiry. The level-failed line must outlast it, so its caption
  // time has to be longer than the explosion's by more than that.
  runSeconds(cueCaption(Cue::Explosion).seconds + 0.1f);
  ASSERT_EQ(bar.lines(), std::vector<std::string>{cueCaption(Cue::LevelFailed).text});
  runSeconds(cueCaption(Cue::LevelFailed).seconds);
  EXPECT_TRUE(bar.lines().empty());
  EXPECT_FALSE(bar.strip->activeSelf());

  // Four different cues, because a repeated one would renew its line instead of competing for a
  // new one.
  for (Cue cue : {Cue::EnemyFire, Cue::Explosion, Cue::Pickup, Cue::Countdown}) showCue(cue);
  EXPECT_EQ(bar.lines().size(), CaptionBar::kMaxLines) << "the oldest line makes way";
  setSubtitles(false);
  // Time is still frozen here, so the bar must clear itself on a frame that advances no game time.
  engine.runFrame(kDt);
  EXPECT_TRUE(bar.lines().empty()) << "turning subtitles off clears the bar";
}

class VibrationTest : public physics_test::PhysicsTest {
 protected:
  RecordingHaptics* rumbles = nullptr;
  void SetUp() override {
    engine.setPrefs(makeMemoryPreferenceStore());
    rumbles = recordHaptics();
  }
  void TearDown() override {
    applyAccessibility({});
    setHaptics(nullptr);
  }
  /// A shot of the rider's gun at a hit zone, the player hurt, the crew hurt.
  void hitAndBeHurt() {
    box("Raider", {0, 0, 10}, {2, 2, 1}).gameObject().addComponent<BodyPartsDamage>();
    TrainGun& gun = GameObject::create("CabView").addComponent<TrainGun>();
    // Steps the physics between placing the box and firing, so the shot is tested against a world
    // that holds the box.
    step();
    // A failed ASSERT returns from this helper alone; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(gun.fire());
    GameObject::create("Player").addComponent<playercontroller>().Damage(10.0f);
    GameObject::create("Crew").addComponent<TrainCrew>().Damage(10.0f);
  }
};

TEST_F(VibrationTest, AHitAndDamageRumbleOnlyWhileVibrationIsOn) {
  hitAndBeHurt();
  EXPECT_TRUE(rumbles->pulses().empty()) << "off by default";
  setVibration(true);
  hitAndBeHurt();
  // The first call recorded nothing, so these three pulses all come from the second, in call
  // order: the hit, the player's wound, the crew's wound.
  ASSERT_EQ(rumbles->pulses().size(), 3u);
  EXPECT_LT(rumbles->pulses()[0].strength, rumbles->pulses()[1].strength) << "a hit is lighter than a wound";
  EXPECT_GT(rumbles->pulses()[1].seconds, 0.0f);
  EXPECT_EQ(rumbles->pulses()[1].strength, rumbles->pulses()[2].strength) << "the crew's wound as the player's";
}

TEST(HapticsService, TheRecorderClampsAndAnEmptyServiceFallsBackToARecorder) {
  RecordingHaptics r;
  // Both arguments are out of range on purpose: strength 3 is held to 1 and a negative duration to
  // 0.
  r.rumble(3.0f, -1.0f);
  ASSERT_EQ(r.pulses().size(), 1u);
  EXPECT_EQ(r.pulses()[0].strength, 1.0f);
  EXPECT_EQ(r.pulses()[0].seconds, 0.0f);
  setHaptics(nullptr);
  // The cast is made on a pointer, so a service of another type gives null and a failed check, not
  // an exception.
  EXPECT_NE(dynamic_cast<RecordingHaptics*>(&haptics()), nullptr);
}

}  // namespace
}  // namespace accessibility_test
