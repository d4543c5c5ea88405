// The shared audio settings: stored volume levels read within 0..1, the on/off switch flip and its
// indicators, and the menu's start-up levels.
#include <cmath>
#include <limits>

#include "audio_fixture.h"
#include "game/audio/audio_settings.h"

namespace audio_test {
namespace {

using AudioSettingsTest = AudioTest;

// All rows write to the same key, each replacing the last value. EXPECT_EQ is strict about the NaN
// row: NaN equals nothing, itself included, so a read that let it through would fail here.
TEST_F(AudioSettingsTest, StoredLevelsReadWithinZeroToOne) {
  struct Case {
    const char* what;
    float stored;
    bool asText;   // stored as a string instead of a float
    float read;
  };
  const Case cases[] = {
      {"in range", 0.6f, false, 0.6f},
      {"below 0", -1.0f, false, 0.0f},
      {"above 1", 7.0f, false, 1.0f},
      {"not a number", kNaN, false, 0.0f},
      {"infinite", std::numeric_limits<float>::infinity(), false, 1.0f},
      {"a string under the key", 0.0f, true, 0.0f},
  };
  // Checked before the loop, because the first row creates the key.
  EXPECT_EQ(storedVolume(keys::musicSlider), 0.0f) << "absent";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asText) {
      // Goes through prefs() by name, since the key's own set takes a float; the row's stored
      // value is not used.
      prefs().setString(keys::musicSlider.name, "loud");
    } else {
      keys::musicSlider.set(c.stored);
    }
    EXPECT_EQ(storedVolume(keys::musicSlider), c.read);
  }
}

// Reads back with the key's plain get(), which returns whatever was stored, so the limit has to be
// applied on writing: 1.5 must already be 1.0 in the store.
TEST_F(AudioSettingsTest, StoringALevelKeepsItWithinZeroToOne) {
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {kNaN, 0.0f}};
  for (const auto& [level, stored] : cases) {
    storeVolume(keys::soundSlider, level);
    EXPECT_EQ(keys::soundSlider.get(), stored) << level;
  }
}

// Only 1 counts as on. A stored 2 or -1 therefore reads as off, and flipping it gives 1. The
// return value is the new state, not the old one.
TEST_F(AudioSettingsTest, FlippingASwitchTurnsOneOffAndEverythingElseOn) {
  EXPECT_FALSE(flipSwitch(keys::Sound)) << "a fresh install has sound on; the first press turns it off";
  EXPECT_EQ(keys::Sound.get(), 0);
  const std::pair<int, int> cases[] = {{1, 0}, {0, 1}, {2, 1}, {-1, 1}};
  for (const auto& [before, after] : cases) {
    keys::Music.set(before);
    EXPECT_EQ(flipSwitch(keys::Music), after == 1) << before;
    EXPECT_EQ(keys::Music.get(), after) << before;
    EXPECT_EQ(musicSwitchOn(), after == 1) << before;
  }
}

TEST_F(AudioSettingsTest, ASwitchShowsExactlyOneIndicator) {
  Ref<GameObject> off = &GameObject::create("Off");
  Ref<GameObject> on = &GameObject::create("On");
  // Both objects start out active, so even the first pass has to switch one of them off; the three
  // passes then cover a change in each direction.
  for (bool state : {false, true, false}) {
    showSwitch(off, on, state);
    EXPECT_EQ(on->activeSelf(), state);
    EXPECT_EQ(off->activeSelf(), !state);
  }
  showSwitch(nullptr, on, false);  // a missing indicator is skipped
  EXPECT_FALSE(on->activeSelf());
}

TEST_F(AudioSettingsTest, TheMenuStartUpLevels) {
  struct Case {
    const char* what;
    Level music, sound;  // stored before
    float musicAfter, soundAfter;
  };
  // The effects level becomes 0.5 whatever was stored, so 0.9 is lost, while the music level is
  // replaced by 0.6 only when it reads as 0.
  const Case cases[] = {
      {"fresh install", kAbsent, kAbsent, 0.6f, 0.5f},
      {"music chosen by the player stays", 0.3f, 0.9f, 0.3f, 0.5f},
      {"music set to 0 comes back", 0.0f, 0.0f, 0.6f, 0.5f},
      {"a damaged music level counts as 0", -2.0f, 0.2f, 0.6f, 0.5f},
      {"a music level that is not a number counts as 0", kNaN, 0.2f, 0.6f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each row, because store() skips an empty level and would leave an earlier
    // row's value in place.
    engine.setPrefs(makeMemoryPreferenceStore());
    store(1, 1, c.music, c.sound);
    applyMenuStartVolumes();
    EXPECT_EQ(keys::musicSlider.get(), c.musicAfter);
    EXPECT_EQ(keys::soundSlider.get(), c.soundAfter);
  }
}

}  // namespace
}  // namespace audio_test
