// Graphics quality: what each preset and the battery saver set (blob shadows included), the guarded
// reads of the three settings, their surviving a restart of the game, and their reaching the
// renderer live.
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/render/gl_test_support.h"
#include "flows/temp_dir.h"
#include "game/core/app_options.h"
#include "game/core/game_app.h"
#include "game/core/saved_keys.h"
#include "game/quality/graphics_settings.h"

using namespace game;

namespace {

// Follows the graphics settings from the pure functions that turn a preset and a choice into
// values, through the saved keys and the GraphicsQuality system, to a real renderer. The setters
// must change both the stored key and the running plan at once, without a separate apply. Most
// tests need no window; the one at the end draws with a renderer, and the restart test shares a
// user directory between two games.
TEST(GraphicsQualityPresets, EachPresetSetsItsValuesAndHigherOnesGiveMore) {
  const QualityValues low = qualityValues(QualityPreset::LOW), medium = qualityValues(QualityPreset::MEDIUM),
                      high = qualityValues(QualityPreset::HIGH);
  EXPECT_FALSE(low.fog);
  EXPECT_TRUE(medium.fog);
  EXPECT_TRUE(high.fog);
  EXPECT_FLOAT_EQ(medium.renderScale, 0.5f);
  EXPECT_FLOAT_EQ(high.particleBudget, 1.0f);
  EXPECT_FLOAT_EQ(high.drawDistance, 400.0f);
  for (auto [lower, higher] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LT(lower.renderScale, higher.renderScale);
    EXPECT_LT(lower.particleBudget, higher.particleBudget);
    EXPECT_LT(lower.drawDistance, higher.drawDistance);
  }
}

TEST(GraphicsQualityPresets, TheBatterySaverCapsAt30AndCutsPixelsAndParticlesOfAnyChoice) {
  for (QualityPreset preset : {QualityPreset::LOW, QualityPreset::MEDIUM, QualityPreset::HIGH}) {
    for (int cap : {kFrameCap30, kFrameCap60, kUncapped}) {
      // Packs both loop variables into one number for the failure message: a preset value of 1
      // with a cap of 30 would read 130.
      SCOPED_TRACE(static_cast<int>(preset) * 100 + cap);
      const GraphicsPlan plain = planGraphics({cap, false, preset});
      const GraphicsPlan saving = planGraphics({cap, true, preset});
      EXPECT_EQ(plain.frameCap, cap);
      EXPECT_EQ(saving.frameCap, kFrameCap30);
      // Strictly less for each preset, so the saver must cut even LOW, which already lies below
      // MEDIUM's 0.5, yet never go under a scale of 0.25.
      EXPECT_LT(saving.quality.renderScale, plain.quality.renderScale);
      EXPECT_GE(saving.quality.renderScale, 0.25f);
      EXPECT_LT(saving.quality.particleBudget, plain.quality.particleBudget);
      // Draw distance is left alone by the saver, so saving power does not change how far the
      // player can see.
      EXPECT_FLOAT_EQ(saving.quality.drawDistance, plain.quality.drawDistance);
      EXPECT_FALSE(saving.quality.blobShadows);
      EXPECT_EQ(plain.quality.blobShadows, preset != QualityPreset::LOW);
    }
  }
}

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  // Declared before quality, whose initialiser uses it. The store lives in memory, so each test
  // begins with no saved settings and leaves none behind.
  engine::Engine engine{{}, engine::makeMemoryPreferenceStore()};
  GraphicsQuality& quality = engine.addSystem<GraphicsQuality>(engine);
};

TEST_F(GraphicsSettingsTest, ADamagedOrOutOfRangeStoreReadsAsTheDefaultsWithAWarning) {
  struct Case {
    const IntKey& key;
    int stored;
  };
  // Each key gets two bad values: a cap that is not offered or is negative, a switch that is
  // neither 0 nor 1, and a preset just past either end.
  const Case cases[] = {{keys::OptFrameCap, 45},     {keys::OptFrameCap, -60},  {keys::OptBatterySaver, 2},
                        {keys::OptBatterySaver, -1}, {keys::OptQualityPreset, 3}, {keys::OptQualityPreset, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key.name) + "=" + std::to_string(c.stored));
    // Clears the bad value of the case before, so that one key at a time is damaged.
    resetGraphicsSettings();
    c.key.set(c.stored);
    // Capturing starts after the bad value is stored, so the warning has to come from the read.
    LogCapture log;
    const GraphicsChoice choice = storedGraphicsChoice();
    EXPECT_EQ(choice.frameCap, kFrameCap60);
    EXPECT_FALSE(choice.batterySaver);
    EXPECT_EQ(choice.preset, QualityPreset::MEDIUM);
    EXPECT_TRUE(log.contains("PREFS: saved " + std::string(c.key.name)));
  }
}

TEST_F(GraphicsSettingsTest, SettersApplyLiveARefusedCapChangesNothingAndResetRestoresTheDefaults) {
  setQualityPreset(QualityPreset::HIGH);
  EXPECT_FLOAT_EQ(quality.plan().quality.drawDistance, 400.0f);
  setFrameCap(kUncapped);
  // Where uncapped is not offered, the setter refuses it and the default of 60 stays.
  EXPECT_EQ(quality.frameCap(), kUncappedOffered ? kUncapped : kFrameCap60);
  setBatterySaver(true);
  EXPECT_EQ(quality.frameCap(), kFrameCap30);
  setBatterySaver(false);
  setFrameCap(kFrameCap30);
  setFrameCap(144);  // not offered
  // Both the stored key and the running system must still say 30, as a refused value could slip
  // into just one of them.
  EXPECT_EQ(keys::OptFrameCap.get(), kFrameCap30);
  EXPECT_EQ(quality.frameCap(), kFrameCap30);

  resetGraphicsSettings();
  EXPECT_EQ(quality.frameCap(), kFrameCap60);
  EXPECT_EQ(storedQualityPreset(), QualityPreset::MEDIUM);
  EXPECT_FALSE(storedBatterySaver());
}

TEST(GraphicsSettingsRestart, EachSettingSurvivesARestartOfTheGame) {
  TempDir dir;
  AppOptions o;
  o.headless = true;
  o.frames = 1;
  o.userDir = dir.path();
  {
    // The inner scope destroys this game before the second one opens the same user directory. The
    // setters run after run() has returned, so the values must be kept without the help of another
    // frame.
    GameApp first(o);
    ASSERT_EQ(first.run(), kExitOk);
    setFrameCap(kFrameCap30);
    setBatterySaver(true);
    setQualityPreset(QualityPreset::LOW);
  }
  // Never run: the saved settings must already be in force once the game is constructed.
  GameApp second(o);
  EXPECT_EQ(storedFrameCap(), kFrameCap30);
  EXPECT_TRUE(storedBatterySaver());
  EXPECT_EQ(storedQualityPreset(), QualityPreset::LOW);
  const GraphicsQuality* quality = second.engine().system<GraphicsQuality>();
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->frameCap(), kFrameCap30);
  EXPECT_FLOAT_EQ(quality->plan().quality.drawDistance, qualityValues(QualityPreset::LOW).drawDistance);
}

TEST(FpsFlag, TakesARateFrom0To1000AndLeavesTheSavedCapWhenAbsent) {
  // Absence is an empty optional rather than 0, because 0 is itself an accepted rate.
  EXPECT_FALSE(parseCommandLine(std::vector<std::string>{}).options.fps.has_value());
  for (const char* good : {"0", "30", "1000"})
    EXPECT_EQ(parseCommandLine({"--fps", good}).options.fps, std::stoi(good)) << good;
  // One step outside either end, a number with letters after it, and no number at all.
  for (const char* bad : {"-1", "1001", "30fps", ""}) {
    const CommandLine c = parseCommandLine({std::string("--fps=") + bad});
    EXPECT_EQ(c.action, CommandLine::Action::Error) << bad;
    EXPECT_NE(c.error.find("--fps"), std::string::npos) << c.error;
  }
  EXPECT_NE(usageText().find("--fps"), std::string::npos);
}

class GraphicsSettingsDrawnTest : public gltest::GlTest {};

TEST_F(GraphicsSettingsDrawnTest, APresetChangeReachesTheRendererAtOnce) {
  // Set before the system is added, so that it reads an empty store and starts from MEDIUM.
  engine.setPrefs(engine::makeMemoryPreferenceStore());
  engine.addSystem<GraphicsQuality>(engine).apply();
  EXPECT_FLOAT_EQ(render->renderScale(), qualityValues(QualityPreset::MEDIUM).renderScale);
  setQualityPreset(QualityPreset::LOW);
  const QualityValues low = qualityValues(QualityPreset::LOW);
  EXPECT_FLOAT_EQ(render->renderScale(), low.renderScale);
  EXPECT_FALSE(render->fogEnabled());
  EXPECT_FLOAT_EQ(render->particleBudget(), low.particleBudget);
  EXPECT_FLOAT_EQ(render->drawDistance(), low.drawDistance);
  // The saver works on top of the preset, so the scale must fall below that of LOW.
  setBatterySaver(true);
  EXPECT_LT(render->renderScale(), low.renderScale);
}

}  // namespace
