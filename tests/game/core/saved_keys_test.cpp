// The saved-progress keys: what a fresh install reads, the indexed key names, and keys that must
// stay independent of each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "game/core/saved_keys.h"

using namespace game;

namespace {

// These tests read and write the key objects against a private in-memory store, passed explicitly
// to every call, so nothing carries over from one test to the next. The key objects hold names and
// defaults while the store holds the values, which is why a missing key can still be read. The
// last test leaves the store argument out and shows that the keys then go to the current engine's
// preferences.
class SavedKeysTest : public ::testing::Test {
 protected:
  // The reference below is bound to this object, so the owner has to stay declared first: members
  // are initialised in declaration order.
  std::unique_ptr<engine::PreferenceStore> owned = engine::makeMemoryPreferenceStore();
  engine::PreferenceStore& store = *owned;
};

TEST_F(SavedKeysTest, FreshInstallReadsTheStartingState) {
  struct Case {
    const char* what;
    // Returning double lets integer, float and presence reads share one table; has() is cast by
    // hand for that.
    std::function<double(engine::PreferenceStore&)> read;
    double expected;
  };
  // get falls back to the key's own default and getOr to the caller's value. On the empty store
  // AutoShoot therefore reads 1 through get but 0 through getOr(0).
  const Case cases[] = {
      {"mode 0 selected", [](auto& s) { return keys::ModeSelected.get(s); }, 0},
      {"level 0 selected", [](auto& s) { return keys::LevelNo.get(s); }, 0},
      {"only level 0 of mode 0 open", [](auto& s) { return keys::LevelsUnlocked.get(0, s); }, 0},
      {"only level 0 of mode 3 open", [](auto& s) { return keys::LevelsUnlocked.get(3, s); }, 0},
      {"mode progress bar reads 1", [](auto& s) { return keys::LevelsUnlocked.getOr(2, 1, s); }, 1},
      {"gun 0 selected", [](auto& s) { return keys::SelectedGun.get(s); }, 0},
      {"no gun owned before the shop opens", [](auto& s) { return keys::GunUnlocked.get(1, s); }, 0},
      {"character 0 selected", [](auto& s) { return keys::SelectedPlayer.get(s); }, 0},
      {"main balance 0", [](auto& s) { return keys::TotalCash.get(s); }, 0},
      {"secondary balance 0", [](auto& s) { return keys::Coins.get(s); }, 0},
      {"secondary level 0", [](auto& s) { return keys::Level_No.get(s); }, 0},
      {"secondary open levels 0", [](auto& s) { return keys::Levels.get(s); }, 0},
      {"secondary loading index 0", [](auto& s) { return keys::Mode_no.get(s); }, 0},
      {"sound on", [](auto& s) { return keys::Sound.get(s); }, 1},
      {"music on", [](auto& s) { return keys::Music.get(s); }, 1},
      {"music volume 0.0", [](auto& s) { return keys::musicSlider.get(s); }, 0.0},
      {"sound volume 0.0", [](auto& s) { return keys::soundSlider.get(s); }, 0.0},
      {"automatic fire on", [](auto& s) { return keys::AutoShoot.get(s); }, 1},
      {"plain automatic-fire reads 0", [](auto& s) { return keys::AutoShoot.getOr(0, s); }, 0},
      {"no daily claims", [](auto& s) { return keys::ClaimedDays.get(s); }, 0},
      {"privacy not yet accepted", [](auto& s) { return double(keys::PrivacyChecked.has(s)); }, 0},
      {"never left a level home", [](auto& s) { return keys::FromGamePlayHome.get(s); }, 0},
      {"mode panel not requested", [](auto& s) { return keys::ShowModePanel.get(s); }, 0},
  };
  // All rows read the same store in order, so a read that stored its default would show up: the
  // plain AutoShoot row comes after the normal one and would then find 1 instead of 0.
  for (const Case& c : cases) EXPECT_EQ(c.read(store), c.expected) << c.what;
}

TEST_F(SavedKeysTest, IndexedKeysAreThePrefixAndThePlainDecimal) {
  const std::pair<std::string, std::string> names[] = {
      {keys::LevelsUnlocked.name(0), "LevelsUnlocked0"}, {keys::LevelsUnlocked.name(3), "LevelsUnlocked3"},
      {keys::GunUnlocked.name(10), "GunUnlocked10"},     {keys::PlayerUnlocked.name(7), "PlayerUnlocked7"},
  };
  for (const auto& [built, expected] : names) EXPECT_EQ(built, expected);
  // Written through the key object and read back by its literal name, which proves that the built
  // name is the one really stored.
  keys::GunUnlocked.set(2, 1, store);
  EXPECT_EQ(store.getInt("GunUnlocked2"), 1);
}

TEST_F(SavedKeysTest, EachModeKeepsItsOwnOpenLevel) {
  keys::LevelsUnlocked.set(1, 5, store);
  for (int mode : {0, 2, 3}) EXPECT_EQ(keys::LevelsUnlocked.get(mode, store), 0) << mode;
  EXPECT_EQ(keys::LevelsUnlocked.get(1, store), 5);
  EXPECT_FALSE(keys::LevelsUnlockedBare.has(store)) << "the suffix-less key is a separate one";
}

TEST_F(SavedKeysTest, LookAlikeKeysAreSeparateValues) {
  const std::pair<IntKey, IntKey> pairs[] = {
      {keys::LevelNo, keys::Level_No}, {keys::TotalCash, keys::Coins}, {keys::ModeSelected, keys::Mode_no}};
  // Both directions are needed. After a = 7, b must still read 0; after b = 2, a must still read
  // 7. A shared name would fail the first check.
  for (const auto& [a, b] : pairs) {
    a.set(7, store);
    EXPECT_EQ(b.get(store), 0) << a.name << " leaked into " << b.name;
    b.set(2, store);
    EXPECT_EQ(a.get(store), 7) << b.name << " leaked into " << a.name;
  }
}

// The stored value is 0, the same as an ordinary "no", yet has() must be true: code that tested
// the value instead of the presence would ask for consent again.
TEST_F(SavedKeysTest, PrivacyCountsAsAcceptedByPresenceAlone) {
  keys::PrivacyChecked.set(0, store);
  EXPECT_TRUE(keys::PrivacyChecked.has(store));
}

TEST(SavedKeysEngineTest, KeysUseTheCurrentEnginesStoreByDefault) {
  // The engine must exist before the first set, because a call without a store argument looks up
  // the current engine.
  engine::Engine engine;
  keys::TotalCash.set(700);
  keys::musicSlider.set(0.6f);
  EXPECT_EQ(engine.prefs().getInt("TotalCash"), 700);
  // Exact comparison is fine here, since the value is written and read as the same float without
  // arithmetic.
  EXPECT_EQ(keys::musicSlider.get(), 0.6f);
}

}  // namespace
