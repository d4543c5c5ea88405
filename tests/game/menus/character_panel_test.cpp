// The character panel: a fresh install's first look, buying through the confirmation with exactly
// the price and one coin short, taps on locked characters never becoming the selection, a saved
// selection that is out of range or not owned, a purchase the coins no longer cover, and the
// character table's checks.
#include <fstream>
#include <string>

#include "character_mode_fixture.h"
#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"

namespace select_test {
namespace {

constexpr int kLocked = 1;  // a character a fresh install does not own

// Works the panel through taps and compares three things after each step: what is displayed, what
// the saved keys hold, and which dialog is open. Preferences have to be written before open() and
// enterCharacters(), because entering the panel is what turns the saved selection into the
// character on show.
class CharacterPanel : public CharacterModeFixture {
 protected:
  // Needs both the model and its stand active, so it is false for every model while a dialog hides
  // the stand. modelsShow() reads the stand's own flag instead.
  bool modelShows(int i) { return players().Players[i]->activeInHierarchy(); }
  bool modelsShow() { return players().Players[0]->transform().parent()->gameObject().activeSelf(); }
  bool highlighted(int i) { return players().HighLighters[i]->activeSelf(); }
  int price(int i) const { return table[i].price; }
  // The lock image, the buy button and the price tag must agree; checking all three catches a
  // refresh that updates just some of them.
  void expectLockShown(bool locked) {
    EXPECT_EQ(showing("Character/LockImage"), locked);
    EXPECT_EQ(showing("Character/BuyBtn"), locked);
    EXPECT_EQ(showing("Character/PriceTag"), locked);
  }
  // Prices come from the shipped table, not from literals, so changing a price there doesn't break
  // the purchase tests.
  const std::vector<CharacterInfo> table = loadCharacters(charactersPath());

  /// Re-enters the panel from the main menu, as back and play again do.
  void reenter() {
    tap("Character/BackBtn");
    // A failed ASSERT here leaves this helper alone; the calling test carries on.
    ASSERT_TRUE(mainMenuPanel->activeSelf());
    enterCharacters();
  }
};

TEST_F(CharacterPanel, AFreshInstallShowsTheFreeCharacterOwnedWithItsStatsAndNoLock) {
  open();
  enterCharacters();
  // Nothing in the test grants character 0, so its ownership must come from opening the menu or
  // entering the panel.
  EXPECT_EQ(keys::PlayerUnlocked.get(0), 1);
  EXPECT_GE(players().Players.size(), 4u) << "at least four soldiers to choose from";
  EXPECT_TRUE(modelsShow());
  for (size_t i = 0; i < players().Players.size(); ++i) {
    EXPECT_EQ(modelShows(static_cast<int>(i)), i == 0) << "model " << i;
    EXPECT_EQ(highlighted(static_cast<int>(i)), i == 0) << "highlight " << i;
  }
  EXPECT_EQ(textOf("Character/Details/PlayerNameText"), players().PlayersName[0]);
  // Stats run from 0 to 100 and the bar's fill from 0 to 1, so a stat of 45 would fill 0.45 of it.
  EXPECT_FLOAT_EQ(players().RangeSlider->fillAmount(), players().Range[0] / 100.0f);
  EXPECT_FLOAT_EQ(players().ScopeSlider->fillAmount(), players().Scope[0] / 100.0f);
  EXPECT_TRUE(players().PlayersBtns[0]->isSelected());
  expectLockShown(false);
  EXPECT_EQ(textOf("Character/CoinsBox/CoinsText"), "0");
  ASSERT_EQ(menu->TotalCashTexts.size(), 1u) << "the panel's coin label joins the menu's";

  tap("Character/NextBtn");
  EXPECT_FALSE(character->activeSelf());
  EXPECT_TRUE(modes->activeSelf());
  EXPECT_FALSE(modelsShow()) << "the stand leaves with the panel";
}

struct PurchaseCase {
  const char* what;
  // Added to the price to get the starting balance: 0 pays exactly, -1 falls one coin short.
  int coinsBeyondPrice;
  bool bought;
};

TEST_F(CharacterPanel, ABuyThroughTheConfirmationPaysTheExactPriceAndOneCoinShortIsTurnedAway) {
  for (const PurchaseCase c : {PurchaseCase{"exactly the price", 0, true}, PurchaseCase{"one coin short", -1, false}}) {
    SCOPED_TRACE(c.what);
    // Each case needs its own store; otherwise the first purchase would leave the character owned
    // and the second case would find no lock or buy button.
    engine.setPrefs(makeMemoryPreferenceStore());
    const int coins = price(kLocked) + c.coinsBeyondPrice;
    keys::TotalCash.set(coins);
    open();
    enterCharacters();
    tap("Character/CharacterList/CharacterBtn" + std::to_string(kLocked));
    expectLockShown(true);
    EXPECT_EQ(textOf("Character/PriceTag/PlayerPriceText"), std::to_string(price(kLocked)));
    tap("Character/BuyBtn");
    EXPECT_FALSE(modelsShow()) << "the dialog hides the models";
    // Buy opens one dialog or the other depending on the balance, and nothing is paid until Yes is
    // tapped.
    EXPECT_EQ(showing("AreYouSurePanel"), c.bought);
    EXPECT_EQ(showing("NotEnoughPanel"), !c.bought);
    if (c.bought) {
      tap("Character/AreYouSurePanel/Window/YesBtn");
      EXPECT_EQ(keys::TotalCash.get(), 0);
      EXPECT_EQ(keys::PlayerUnlocked.get(kLocked), 1);
      EXPECT_EQ(keys::SelectedPlayer.get(), kLocked);
      EXPECT_EQ(textOf("Character/CoinsBox/CoinsText"), "0") << "the coin label follows the payment";
      expectLockShown(false);
    } else {
      tap("Character/NotEnoughPanel/Window/OKBtn");
      EXPECT_EQ(keys::TotalCash.get(), coins);
      EXPECT_EQ(keys::PlayerUnlocked.get(kLocked), 0);
      EXPECT_EQ(keys::SelectedPlayer.get(), 0);
    }
    EXPECT_FALSE(showing("AreYouSurePanel"));
    EXPECT_FALSE(showing("NotEnoughPanel"));
    EXPECT_TRUE(modelsShow()) << "closing the dialog brings the models back";
  }
}

TEST_F(CharacterPanel, ALockedCharacterIsOnlyShownAndReEntryShowsTheLastOwnedOne) {
  // Character 2 is owned from the start, so a tap on it selects it at once, while 3 stays locked
  // and can be viewed without being saved.
  keys::PlayerUnlocked.set(2, 1);
  open();
  enterCharacters();
  tap("Character/CharacterList/CharacterBtn2");
  EXPECT_EQ(keys::SelectedPlayer.get(), 2);
  expectLockShown(false);
  tap("Character/CharacterList/CharacterBtn3");
  EXPECT_TRUE(modelShows(3));
  EXPECT_FALSE(modelShows(2));
  EXPECT_EQ(textOf("Character/Details/PlayerNameText"), players().PlayersName[3]);
  expectLockShown(true);
  EXPECT_EQ(keys::SelectedPlayer.get(), 2) << "a locked character is never the selection";

  // The panel was left showing 3, but entry goes back to the saved 2, and the highlight and name
  // must follow it.
  reenter();
  EXPECT_TRUE(modelShows(2));
  EXPECT_TRUE(highlighted(2));
  EXPECT_FALSE(highlighted(3));
  EXPECT_EQ(textOf("Character/Details/PlayerNameText"), players().PlayersName[2]);
  EXPECT_EQ(players().shownCharacter(), 2);
  expectLockShown(false);
}

struct SavedSelectionCase {
  const char* what;
  int saved;
  int ownedBeyondFirst;  // another owned character, or -1
  // The character expected on show after the saved index has been brought into range and checked
  // for ownership.
  int shown;
  const char* warning;
};

TEST_F(CharacterPanel, ASavedSelectionOutOfRangeOrNotOwnedFallsBackWithAWarning) {
  const int last = static_cast<int>(loadCharacters(charactersPath()).size()) - 1;
  // Range is handled before ownership. Index 99 becomes the last character, which is shown if
  // owned and otherwise gives way to 0; -4 becomes 0, which is owned, so the warning is about the
  // index.
  const SavedSelectionCase cases[] = {
      {"owned", 3, 3, 3, ""},
      {"not owned", 3, -1, 0, "not owned"},
      {"negative", -4, -1, 0, "selected-player index -4"},
      {"past the table, last not owned", 99, -1, 0, "not owned"},
      {"past the table, last owned", 99, last, last, "selected-player index 99"},
  };
  for (const SavedSelectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    keys::SelectedPlayer.set(c.saved);
    if (c.ownedBeyondFirst >= 0) keys::PlayerUnlocked.set(c.ownedBeyondFirst, 1);
    // Capturing starts before the scene opens, so warnings logged on the way into the panel are
    // included.
    LogCapture log;
    open();
    enterCharacters();
    EXPECT_TRUE(modelShows(c.shown));
    EXPECT_EQ(players().shownCharacter(), c.shown);
    expectLockShown(false);
    // An empty warning skips the check; it doesn't assert that the log is silent.
    if (*c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << log.text();
    }
  }
}

TEST_F(CharacterPanel, AConfirmationPressWithoutAnOpenDialogOrWithCoinsSpentMeanwhileBuysNothing) {
  keys::TotalCash.set(price(kLocked));
  open();
  enterCharacters();
  tap("Character/CharacterList/CharacterBtn" + std::to_string(kLocked));
  // Called directly because no Yes button is showing. The balance covers the price, so the missing
  // confirmation is the one thing that can stop the purchase.
  players().BuyNow();  // no confirmation open
  EXPECT_EQ(keys::PlayerUnlocked.get(kLocked), 0);
  EXPECT_EQ(keys::TotalCash.get(), price(kLocked));

  tap("Character/BuyBtn");
  ASSERT_TRUE(showing("AreYouSurePanel"));
  keys::TotalCash.set(price(kLocked) - 1);  // spent elsewhere while the dialog was up
  // The balance was sufficient when the dialog opened, so this passes only if Yes checks the coins
  // again before deducting.
  tap("Character/AreYouSurePanel/Window/YesBtn");
  EXPECT_EQ(keys::PlayerUnlocked.get(kLocked), 0);
  EXPECT_EQ(keys::TotalCash.get(), price(kLocked) - 1) << "nothing deducted";
  EXPECT_EQ(keys::SelectedPlayer.get(), 0);
  EXPECT_TRUE(showing("NotEnoughPanel"));
  expectLockShown(true);
}

// ---- the character table -------------------------------------------------------------------

std::string writeFile(const TempDir& dir, const std::string& text) {
  const std::string path = dir.path() + "/characters.json";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(path) << text;
  return path;
}

TEST(CharacterTable, TheShippedFileLoadsCleanWithTheFirstCharacterFreeAndPricesRising) {
  LogCapture log;
  const std::vector<CharacterInfo> characters = loadCharacters(charactersPath());
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  ASSERT_GE(characters.size(), 4u);
  EXPECT_EQ(characters[0].price, 0);
  // Starts at 1 because each price is compared with the one before it; equal prices fail too.
  for (size_t i = 1; i < characters.size(); ++i) EXPECT_GT(characters[i].price, characters[i - 1].price) << i;
}

struct TableCase {
  const char* what;
  std::string json;
  const char* warning;
  size_t count;
  // Expected price of character 1, which shows whether the file's own entry survived or a built-in
  // value replaced it.
  int secondPrice;
  float firstRange;
};

TEST(CharacterTable, BadValuesFallBackToTheBuiltInCharacterWithAWarning) {
  // A path that doesn't exist yields the built-in table, so the expected fallback values are taken
  // from the loader itself.
  const std::vector<CharacterInfo> builtIn = loadCharacters("/nonexistent/characters.json");
  const char* good = R"({"name": "B", "price": 10, "stats": {"Range": 20, "Damage": 1, "FireRate": 1, "Scope": 1}})";
  // Seven entries exceed kMaxCharacters, so the list is cut to that size. The first entry also
  // carries price 10, which must still load as 0.
  const std::string seven = std::string(R"({"characters": [)") + good + "," + good + "," + good + "," + good + "," +
                            good + "," + good + "," + good + "]}";
  // Unusable JSON or a missing list replaces the whole table, while one bad value is replaced
  // alone. A Range of 150 takes the built-in Range and a price of -5 the built-in price of
  // character 1, with the other entries kept; a price of 50 on character 0 becomes 0.
  const TableCase cases[] = {
      {"not JSON", "{", "DATA:", builtIn.size(), builtIn[1].price, builtIn[0].stats[kRangeStat]},
      {"no list", R"({"characters": 3})", "built-in characters", builtIn.size(), builtIn[1].price,
       builtIn[0].stats[kRangeStat]},
      {"a price on the free character", R"({"characters": [{"name": "A", "price": 50, "stats": {"Range": 20,
        "Damage": 1, "FireRate": 1, "Scope": 1}}, )" + std::string(good) + "]}",
       "characters[0].price", 2, 10, 20},
      {"a stat above 100", R"({"characters": [{"name": "A", "price": 0, "stats": {"Range": 150,
        "Damage": 1, "FireRate": 1, "Scope": 1}}, )" + std::string(good) + "]}",
       "characters[0].stats.Range", 2, 10, builtIn[0].stats[kRangeStat]},
      {"a negative price", R"({"characters": [{"name": "A", "price": 0, "stats": {"Range": 20,
        "Damage": 1, "FireRate": 1, "Scope": 1}}, {"name": "B", "price": -5, "stats": {"Range": 20,
        "Damage": 1, "FireRate": 1, "Scope": 1}}]})",
       "characters[1].price", 2, builtIn[1].price, 20},
      {"more than the list holds", seven, "at most", kMaxCharacters, 10, 20},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    LogCapture log;
    const std::vector<CharacterInfo> characters = loadCharacters(writeFile(dir, c.json));
    EXPECT_TRUE(log.contains(c.warning)) << log.text();
    // Fatal on purpose: the checks below index entries 0 and 1, which a shorter table would not
    // have.
    ASSERT_EQ(characters.size(), c.count);
    EXPECT_EQ(characters[0].price, 0) << "character 0 is always free";
    EXPECT_EQ(characters[1].price, c.secondPrice);
    EXPECT_FLOAT_EQ(characters[0].stats[kRangeStat], c.firstRange);
  }
}

}  // namespace
}  // namespace select_test
