// The secondary settings panel as a player uses it: a finger dragging a level slider stores the
// level and sets its source's volume, the opening shows the stored levels on the sliders, and the
// sound switch stores 0 or 0.6 and pauses or starts the music and the click.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/audio/main_menu_sound.h"
#include "secondary_fixture.h"

namespace secondary_test {
namespace {

class SettingPanelTest : public SecondaryFixture {
 protected:
  void openSettings() {
    open();
    tap("MainMenuPanel/SettingButton");
    ASSERT_TRUE(showing("SettingPanel"));
  }
  AudioSource& music() { return *home().getComponent<MainMenuSound>()->music; }
  AudioSource& click() { return *home().getComponent<MainMenuSound>()->sound; }
  Slider& slider(const std::string& name) { return *named("SettingPanel/Window/" + name)->getComponent<Slider>(); }
  /// Taps `path` and says whether the click sounds just after (it is shorter than a fixture frame).
  bool clickHeardOn(const std::string& path) {
    GameObject* o = named(path);
    EXPECT_TRUE(o && ui->tap(*o)) << path;
    engine.runFrames(2, 0.005f);
    return click().isPlaying();
  }
  /// A finger pressed on the slider at the fraction `from` of its width, moved to `to` and lifted.
  void drag(const std::string& name, float from, float to) {
    const Rect r = slider(name).getComponent<RectTransform>()->screenRect();
    auto at = [&r](float t) { return Vec2(r.min.x + t * r.width(), r.centre().y); };
    input->feedPointerDown(1, at(from));
    engine.runFrame(kDt);
    input->feedPointerMove(1, at(to));
    engine.runFrame(kDt);
    input->feedPointerUp(1, at(to));
    engine.runFrame(kDt);
  }
};

TEST_F(SettingPanelTest, ADraggedSliderStoresItsLevelAndItsSourceFollows) {
  const struct {
    const char* slider;
    const FloatKey& level;
    const FloatKey& otherLevel;
    bool drivesMusic;  // else the click
  } cases[] = {{"MusicSlider", keys::musicSlider, keys::soundSlider, true},
               {"SoundSlider", keys::soundSlider, keys::musicSlider, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    openSettings();
    const float other = c.otherLevel.get();
    drag(c.slider, 0.9f, 0.25f);
    EXPECT_NEAR(c.level.get(), 0.25f, 1e-3f);
    EXPECT_NEAR((c.drivesMusic ? music() : click()).volume(), 0.25f, 1e-3f);
    EXPECT_NEAR(slider(c.slider).value(), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(c.otherLevel.get(), other) << "the other level stays";
  }
}

TEST_F(SettingPanelTest, TheOpeningShowsTheStoredLevels) {
  keys::musicSlider.set(0.3f);
  keys::soundSlider.set(0.9f);
  openSettings();
  // The sound switch turns sound on at the opening, then the menu's start-up sets the effects level.
  EXPECT_FLOAT_EQ(keys::musicSlider.get(), 0.6f);
  EXPECT_FLOAT_EQ(keys::soundSlider.get(), 0.5f);
  EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.6f);
  EXPECT_FLOAT_EQ(slider("SoundSlider").value(), 0.5f);
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  EXPECT_FLOAT_EQ(click().volume(), 0.5f);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(showing("SettingPanel/Window/SoundOnBtn"));
  EXPECT_FALSE(showing("SettingPanel/Window/SoundOffBtn"));
}

TEST_F(SettingPanelTest, TheSoundSwitchStoresItsLevelsAndPausesOrStartsTheSources) {
  openSettings();
  EXPECT_FALSE(clickHeardOn("SettingPanel/Window/SoundOnBtn")) << "turning sound off is silent";
  EXPECT_FLOAT_EQ(keys::musicSlider.get(), 0.0f);
  EXPECT_FLOAT_EQ(keys::soundSlider.get(), 0.0f);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.0f) << "the sliders show what the switch stored";
  EXPECT_FLOAT_EQ(slider("SoundSlider").value(), 0.0f);
  EXPECT_TRUE(showing("SettingPanel/Window/SoundOffBtn"));
  EXPECT_FALSE(showing("SettingPanel/Window/SoundOnBtn"));
  EXPECT_FALSE(clickHeardOn("SettingPanel/Window/CloseButton")) << "no click while sound is off";

  tap("MainMenuPanel/SettingButton");
  EXPECT_TRUE(clickHeardOn("SettingPanel/Window/SoundOffBtn")) << "turning sound on clicks";
  EXPECT_FLOAT_EQ(keys::musicSlider.get(), 0.6f);
  EXPECT_FLOAT_EQ(keys::soundSlider.get(), 0.6f);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  EXPECT_FLOAT_EQ(click().volume(), 0.6f);
  EXPECT_FLOAT_EQ(slider("SoundSlider").value(), 0.6f);
  EXPECT_TRUE(showing("SettingPanel/Window/SoundOnBtn"));
}

}  // namespace
}  // namespace secondary_test
