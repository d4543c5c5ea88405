// The secondary gun shop: browsing wraps around and keeps exactly one model on show, a direct pick
// outside the guns is refused, buying spends "Coins" only when they cover the price, the advert
// unlocks without coins, NEXT records the gameplay choice on the assets, ownership lives in memory
// only, and the bars and labels end on the values of the gun on show.
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "secondary_fixture.h"

namespace secondary_test {
namespace {

// The helpers read the shop the fixture has opened, so all but last() need openShop() or a scene
// load first.
class GunShop : public SecondaryFixture {
 protected:
  // Counts the guns from the roster files, not from the open shop, so the tests keep working when
  // guns are added. The size becomes an int before the subtraction, so an empty roster would give
  // -1 and not a huge unsigned number.
  int last() const { return static_cast<int>(makeGunsData(loadGunRoster(gunRosterPath()), gunDataPath()).size()) - 1; }
  // There is no range check: i must lie between 0 and last(). The reference is to the shop's own
  // record, so it shows changes made by a purchase.
  GunsData& gun(int i) { return *shop().gunData[static_cast<size_t>(i)]; }
  std::string text(const std::string& path) { return named(path)->getComponent<Text>()->text(); }
  /// The model on show stands on the display point of gun `i`.
  bool modelOnPointOf(int i) {
    // No model, or a model without a parent, counts as not on the point. Points are numbered from
    // 0, while the gun buttons are numbered from 1.
    GameObject* model = shop().shownModel();
    return model && model->transform().parent() &&
           model->transform().parent()->gameObject().name() == "Point" + std::to_string(i);
  }
};

TEST_F(GunShop, BrowsingWrapsAroundAndShowsOneModelOnItsPoint) {
  struct Case {
    const char* what;
    int from;
    bool next;
    int to;
  };
  // A -1 stands for the last gun, whose index is known only at run time. With five guns, the
  // second case would start at 4 and step to 0, and the third would start at 0 and step to 4.
  const Case cases[] = {
      {"next from the first", 0, true, 1},
      {"next from the last wraps to the first", -1, true, 0},
      {"previous from the first wraps to the last", 0, false, -1},
      {"previous from the second", 1, false, 0},
  };
  openShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int from = c.from < 0 ? last() : c.from, to = c.to < 0 ? last() : c.to;
    shop().SelectGuns(from);
    engine.runFrame(kDt);
    c.next ? shop().onClickNext() : shop().onClickPrev();
    engine.runFrame(kDt);
    EXPECT_EQ(GunsSelection::currentGun, to);
    EXPECT_EQ(modelsOnShow(), 1);
    EXPECT_TRUE(modelOnPointOf(to));
    EXPECT_EQ(text("GunsSelection/GunName"), gun(to).Name);
  }
}

TEST_F(GunShop, TheArrowsAndGunButtonsWorkThroughTaps) {
  openShop();
  tap("GunsSelection/PrevButton");
  EXPECT_EQ(GunsSelection::currentGun, last());
  tap("GunsSelection/NextGunButton");
  EXPECT_EQ(GunsSelection::currentGun, 0);
  // Button names count from 1, so Gun3 picks index 2.
  tap("GunsSelection/Gun3");
  EXPECT_EQ(GunsSelection::currentGun, 2);
  EXPECT_EQ(modelsOnShow(), 1);
}

TEST_F(GunShop, APickOutsideTheGunsKeepsTheGunOnShow) {
  openShop();
  shop().SelectGuns(2);
  // These are the nearest values on either side of the valid range. Starting from gun 2 means that
  // a pick clamped to the first or last gun would be noticed as well.
  for (int bad : {-1, last() + 1}) {
    SCOPED_TRACE(bad);
    shop().SelectGuns(bad);
    engine.runFrame(kDt);
    EXPECT_EQ(GunsSelection::currentGun, 2);
    EXPECT_EQ(modelsOnShow(), 1);
  }
}

TEST_F(GunShop, AGunKeptFromALargerShopShowsTheNearestGun) {
  // Has to be set before the shop opens, because the correction to the last gun is expected on
  // opening.
  GunsSelection::currentGun = 40;  // kept across scenes from a shop with more guns
  openShop();
  EXPECT_EQ(GunsSelection::currentGun, last());
  EXPECT_EQ(modelsOnShow(), 1);
}

TEST_F(GunShop, LockedAndOwnedGunsShowTheirActions) {
  openShop();
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    shop().SelectGuns(i);
    const bool locked = gun(i).locked;
    // Pins down which of the two guns is locked. Without it, the checks below would only compare
    // the buttons with whatever the record says.
    EXPECT_EQ(locked, i == 1) << "the first gun is owned from the start";
    EXPECT_EQ(showing("GunsSelection/SelectButton"), !locked);
    EXPECT_EQ(showing("GunsSelection/BuyButton"), locked);
    EXPECT_EQ(showing("GunsSelection/rwdgunbtn"), locked);
    EXPECT_EQ(showing("GunsSelection/GunsPrice"), locked);
    EXPECT_EQ(showing("GunsSelection/PriceText"), locked);
    EXPECT_EQ(showing("GunsSelection/Gun" + std::to_string(i + 1) + "/Lock"), locked);
  }
  // The loop leaves gun 1 on show, so the label must carry that gun's price.
  EXPECT_EQ(text("GunsSelection/GunsPrice"), std::to_string(gun(1).Price));
}

TEST_F(GunShop, BuyingSpendsCoinsOnlyWhenTheyCoverThePrice) {
  struct Case {
    const char* what;
    int short_by;  // coins below the price
    bool bought;
  };
  const Case cases[] = {{"one coin short", 1, false}, {"exactly the price", 0, true}, {"more than enough", -250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case, so that no coins or other saved values carry over from the
    // purchase before.
    engine.setPrefs(makeMemoryPreferenceStore());
    openShop();
    shop().SelectGuns(2);
    // A negative short_by is a surplus. At a price of 1000, the cases start with 999, 1000 and
    // 1250 coins and should end with 999, 0 and 250.
    const int price = gun(2).Price, coins = price - c.short_by;
    keys::Coins.set(coins);
    tap("GunsSelection/BuyButton");
    EXPECT_EQ(keys::Coins.get(), c.bought ? coins - price : coins);
    EXPECT_EQ(gun(2).IsUnlocked, c.bought);
    EXPECT_EQ(gun(2).locked, !c.bought);
    EXPECT_EQ(showing("GunsSelection/SelectButton"), c.bought);
    EXPECT_EQ(showing("GunsSelection/BuyButton"), !c.bought);
    EXPECT_EQ(showing("GunsSelection/Gun3/Lock"), !c.bought);
    EXPECT_EQ(modelsOnShow(), 1) << "a failed buy redraws the gun in place of its model";
    EXPECT_EQ(named("GunsSelection/CoinsBox/Coins")->getComponent<Text>()->text(), std::to_string(keys::Coins.get()));
  }
}

TEST_F(GunShop, AnOwnedGunIsNeverPaidForTwice) {
  openShop();
  // Must cover the price twice over; otherwise the second purchase could be refused for lack of
  // coins and the test would prove nothing.
  keys::Coins.set(100000);
  shop().SelectGuns(1);
  shop().BuyGuns();
  // The balance is read after the first purchase, so any second charge shows up as a difference.
  const int after = keys::Coins.get();
  shop().BuyGuns();
  EXPECT_EQ(keys::Coins.get(), after);
}

TEST_F(GunShop, TheRewardedAdvertUnlocksTheGunOnShowForNoCoins) {
  openShop();
  // The balance must still be exactly 5 at the end, which shows that the advert path takes no
  // coins.
  keys::Coins.set(5);
  shop().SelectGuns(3);
  runSeconds(1.1);  // the advert button listens for the reward a second after it shows
  tap("GunsSelection/rwdgunbtn");
  EXPECT_EQ(ads->rewarded, 1);
  EXPECT_TRUE(gun(3).IsUnlocked);
  EXPECT_FALSE(gun(3).locked);
  EXPECT_EQ(keys::Coins.get(), 5);
  EXPECT_TRUE(showing("GunsSelection/SelectButton"));
  EXPECT_FALSE(showing("GunsSelection/rwdgunbtn"));
}

TEST_F(GunShop, NextChoosesTheOwnedGunOnShowOrNoGunAtAll) {
  struct Case {
    const char* what;
    int shown;
    int chosen;  // -1: no gun chosen
  };
  const Case cases[] = {{"an owned gun", 0, 0}, {"a locked gun", 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openShop();
    // Every gun starts out selected, so NEXT has to clear the others as well as set its own. For
    // the locked gun, chosen is -1 and matches no index, so every flag must end up false.
    for (size_t i = 0; i < shop().gunData.size(); ++i) shop().gunData[i]->Selected = true;
    shop().SelectGuns(c.shown);
    shop().NextButton();
    engine.runFrame(kDt);
    for (int i = 0; i <= last(); ++i) EXPECT_EQ(gun(i).Selected, i == c.chosen) << "gun " << i;
    // The index follows the gun on show even when that gun is locked and nothing was chosen.
    EXPECT_EQ(GunsSelection::currentGun, c.shown);
    EXPECT_FALSE(shop().gameObject().activeSelf());
    EXPECT_TRUE(modes().gameObject().activeSelf());
    EXPECT_EQ(modelsOnShow(), 0);
  }
}

TEST_F(GunShop, BackReturnsHomeWithoutAModel) {
  openShop();
  tap("GunsSelection/BackButton");
  EXPECT_TRUE(home().MainMenuPanel->activeSelf());
  EXPECT_FALSE(shop().gameObject().activeSelf());
  EXPECT_EQ(modelsOnShow(), 0);
}

TEST_F(GunShop, OwnershipStaysOnTheAssetsInMemoryAndIsNeverStored) {
  const auto& assets = gunsDataAssets();
  // Remembered so that the change to the shared asset can be undone below; the assets last as long
  // as the process does.
  const bool wasLocked = assets[1]->locked;
  assets[1]->unlock();  // bought in an earlier visit of this process
  engine.scenes().load(kSecondaryMenuScene);
  engine.runFrame(kDt);
  EXPECT_FALSE(shop().gunData[1]->locked) << "the scene's shop uses this process's assets";
  // Records built afresh from the files are still locked although the shared asset is unlocked, so
  // the purchase never reached the data on disk.
  EXPECT_TRUE(makeGunsData(loadGunRoster(gunRosterPath()), gunDataPath())[1]->locked) << "a new process starts from the assets' values";
  assets[1]->locked = wasLocked;
  // The two flags are opposites and have to be restored together, or later tests would see a gun
  // both locked and unlocked.
  assets[1]->IsUnlocked = !wasLocked;

  openShop();
  keys::Coins.set(gun(1).Price);
  shop().SelectGuns(1);
  shop().BuyGuns();
  // Checked after a purchase, the moment at which a shop that stored ownership would have written
  // one of these keys.
  for (const char* key : {"GunUnlocked1", "SelectedGun", "ShowGun", "TotalCash"}) EXPECT_FALSE(engine.prefs().hasKey(key)) << key;
}

TEST_F(GunShop, TheBarsEndOnTheValuesOfTheGunOnShow) {
  openShop();
  shop().SelectGuns(3);
  // Two frames are enough to start the bars for gun 3 but leave them unfinished when the next pick
  // arrives.
  engine.runFrames(2, kDt);
  shop().SelectGuns(4);  // bars still filling for gun 3 must not win
  runSeconds(1.5);
  const GunsData& g = gun(4);
  const std::vector<std::pair<std::string, float>> rows = {
      {"Damage", g.Damage}, {"FireRate", g.FireRate}, {"Mobility", g.Mobility}, {"Ammo", g.Ammo}, {"Range", g.Range}};
  for (const auto& [row, value] : rows) {
    SCOPED_TRACE(row);
    const std::string base = "GunsSelection/Ratings/" + row;
    // Ratings run on a scale of 100 and the bar on a scale of 1, while the label drops any
    // fraction: a rating of 82.5 would fill the bar to 0.825 and read 82%.
    EXPECT_FLOAT_EQ(named(base + "Bar/" + row + "Image")->getComponent<UiImage>()->fillAmount(), value / 100.0f);
    EXPECT_EQ(text(base + "Text"), std::to_string(static_cast<int>(value)) + "%");
  }
}

}  // namespace
}  // namespace secondary_test
