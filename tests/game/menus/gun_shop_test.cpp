// The gun shop through its panel: what a fresh install shows, buying with exactly the price and one
// coin short, a locked gun stored as the selection (not as the shown gun) and shown again on return,
// a damaged saved selection, the rating bars and their labels, a new gun stopping the previous
// gun's bar animations, the way onward only through SELECT, and painting the display.
#include "engine/render/mesh_renderer.h"
#include "gun_shop_fixture.h"

namespace gun_shop_test {
namespace {

class GunShopTest : public GunShopFixture {
 protected:
  /// What the panel shows for the gun on show: exactly one model and one highlight, its name,
  /// and SELECT for an owned gun or its price with BUY and WATCH AD.
  void expectShowing(int gun, bool owned) {
    SCOPED_TRACE("gun " + std::to_string(gun));
    for (int i = 0; i < gunCount(); ++i) {
      EXPECT_EQ(modelShown(i), i == gun) << "model " << i;
      EXPECT_EQ(highlighted(i), i == gun) << "highlight " << i;
    }
    EXPECT_EQ(text("GunNameText"), roster.guns[static_cast<size_t>(gun)].name);
    EXPECT_EQ(onScreen("SelectBtn"), owned);
    EXPECT_EQ(onScreen("BuyBtn"), !owned);
    EXPECT_EQ(onScreen("WatchAdBtn"), !owned);
    EXPECT_EQ(onScreen("PriceTag"), !owned);
    if (!owned) {
      EXPECT_EQ(text("GunPriceText"), std::to_string(roster.guns[static_cast<size_t>(gun)].price));
    }
  }
};

TEST_F(GunShopTest, AFreshInstallOwnsGunZeroAndOffersEveryOtherGunForItsPrice) {
  open();
  EXPECT_EQ(keys::GunUnlocked.get(0), 1);
  expectShowing(0, true);
  for (int gun = 1; gun < gunCount(); ++gun) {
    tap("GunBtn" + std::to_string(gun));
    expectShowing(gun, false);
  }
  tap("GunBtn0");
  expectShowing(0, true);
}

TEST_F(GunShopTest, BuyingTakesExactlyThePriceAndOneCoinShortChangesNothing) {
  constexpr int kGun = 2;
  const int price = roster.guns[kGun].price;
  struct Case {
    const char* name;
    int cash;
    bool bought;
  };
  for (const Case c : {Case{"exact price", price, true}, Case{"one coin short", price - 1, false}}) {
    SCOPED_TRACE(c.name);
    keys::GunUnlocked.set(kGun, 0);
    keys::TotalCash.set(c.cash);
    keys::ShowGun.set(0);
    open();
    tap("GunBtn" + std::to_string(kGun));
    tap("BuyBtn");
    const int left = c.bought ? 0 : c.cash;
    EXPECT_EQ(keys::GunUnlocked.get(kGun), c.bought ? 1 : 0);
    EXPECT_EQ(keys::TotalCash.get(), left);
    EXPECT_EQ(shopCoins->text(), std::to_string(left));
    EXPECT_EQ(mainMenuCoins->text(), std::to_string(left)) << "every coin label of the menu, at once";
    EXPECT_EQ(keys::SelectedGun.get(), kGun);
    EXPECT_EQ(keys::ShowGun.get(), 0);
    expectShowing(kGun, c.bought);
    open();
    expectShowing(kGun, c.bought);  // and so it stays when the shop opens again
  }
}

TEST_F(GunShopTest, AnOwnedGunIsNeverPaidForTwice) {
  keys::GunUnlocked.set(3, 1);
  keys::TotalCash.set(100000);
  keys::SelectedGun.set(3);
  open();
  shop().BuyNow();
  EXPECT_EQ(keys::TotalCash.get(), 100000);
}

TEST_F(GunShopTest, ALockedGunIsTheStoredSelectionButNotTheShownGunAndIsShownAgainOnReturn) {
  keys::GunUnlocked.set(4, 1);
  open();
  tap("GunBtn4");
  EXPECT_EQ(keys::ShowGun.get(), 4) << "an owned gun is the shown gun";
  tap("GunBtn1");
  EXPECT_EQ(keys::SelectedGun.get(), 1);
  EXPECT_EQ(keys::ShowGun.get(), 4);

  tap("GunShopBackBtn");
  runSeconds(MainMenuController::kLoadingOverlaySeconds + 0.1f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(display->activeSelf());
  EXPECT_TRUE(mainMenuPanel->activeSelf());
  panel->setActive(true);  // the way in again
  engine.runFrame(kDt);
  expectShowing(1, false);
  EXPECT_TRUE(display->activeSelf()) << "the display comes back with the shop";
}

TEST_F(GunShopTest, ASavedSelectionOutsideTheShopShowsGunZero) {
  for (int saved : {-1, gunCount(), 1000}) {
    SCOPED_TRACE(saved);
    keys::SelectedGun.set(saved);
    open();
    expectShowing(0, true);
    EXPECT_EQ(keys::SelectedGun.get(), 0);
  }
}

TEST_F(GunShopTest, OnlySelectOnAnOwnedGunLeadsOnToTheLevelList) {
  open();
  tap("GunBtn1");
  EXPECT_FALSE(onScreen("SelectBtn")) << "no way onward with a locked gun on show";
  for (const char* control : {"BuyBtn", "WatchAdBtn", "FreeCoinsBtn", "GunBtn5", "GunBtn1"}) {
    tap(control);
    EXPECT_FALSE(levelSelection->activeSelf()) << control;
    EXPECT_TRUE(panel->activeSelf()) << control;
  }
  tap("GunBtn0");
  tap("SelectBtn");
  EXPECT_TRUE(levelSelection->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(display->activeSelf());
  EXPECT_EQ(keys::SelectedGun.get(), 0);
}

TEST_F(GunShopTest, WithoutAMenuControllerTheShopStillSellsAndItsMenuButtonsDoNothing) {
  keys::TotalCash.set(roster.guns[1].price);
  open();
  GameObject::destroy(*MainMenuController::instance);
  engine.runFrame(kDt);
  ASSERT_FALSE(MainMenuController::instance);
  tap("GunBtn1");
  tap("BuyBtn");
  EXPECT_EQ(keys::GunUnlocked.get(1), 1);
  EXPECT_EQ(keys::TotalCash.get(), 0);
  tap("SelectBtn");
  tap("GunShopBackBtn");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(levelSelection->activeSelf());
}

TEST_F(GunShopTest, PaintingTheDisplayRepaintsEveryGunModel) {
  open();
  const auto paint = Material::make({1.0f, 0.0f, 0.0f, 1.0f});
  shop().PaintGun(paint);
  for (int i = 0; i < gunCount(); ++i) {
    Transform* model = display->transform().find("Gun" + std::to_string(i) + "/Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->gameObject().getComponent<MeshRenderer>()->material(), paint) << i;
  }
}

// ---- the rating bars ----------------------------------------------------------------------------

class GunShopBarsTest : public GunShopTest {
 protected:
  static constexpr int kFull = 1, kEmpty = 2, kSteps = 3;
  void SetUp() override {
    GunShopTest::SetUp();
    roster.guns[kFull].ratings = {100, 100, 100, 100, 100};
    roster.guns[kEmpty].ratings = {0, 0, 0, 0, 0};
    roster.guns[kSteps].ratings = {10, 20, 30, 40, 50};
  }
  struct Bar {
    const char* label;
    Ref<UiImage> GunSelectionController::*fill;
    size_t step;  // which of kSteps' values the bar shows
  };
  static constexpr Bar kBars[] = {{"RangeValue", &GunSelectionController::RangeSlider, 0},
                                  {"DamageValue", &GunSelectionController::DamageSlider, 1},
                                  {"FireRateValue", &GunSelectionController::FireRateSlider, 2},
                                  {"ScopeValue", &GunSelectionController::ScopeSlider, 3},
                                  {"AmmoRateValue", &GunSelectionController::AmmoRateImage, 4}};
  float fill(const Bar& bar) { return (shop().*bar.fill)->fillAmount(); }

  /// Every bar at gun kSteps' values, each label showing its own bar.
  void expectSteps() {
    for (const Bar& bar : kBars) {
      const int percent = 10 * static_cast<int>(bar.step + 1);
      EXPECT_FLOAT_EQ(fill(bar), percent / 100.0f) << bar.label;
      EXPECT_EQ(text(bar.label), std::to_string(percent) + "%") << bar.label;
    }
  }
};

TEST_F(GunShopBarsTest, AllHundredFillsInOneSecondAndZeroLeavesTheBarEmpty) {
  open();
  tap("GunBtn" + std::to_string(kFull));
  runSeconds(0.5f);
  for (const Bar& bar : kBars) {
    EXPECT_GT(fill(bar), 0.4f) << bar.label;
    EXPECT_LT(fill(bar), 0.6f) << bar.label;
  }
  runSeconds(0.52f);  // one frame's step of float rounding
  for (const Bar& bar : kBars) {
    EXPECT_EQ(fill(bar), 1.0f) << bar.label;
    EXPECT_EQ(text(bar.label), "100%") << bar.label;
  }
  tap("GunBtn" + std::to_string(kEmpty));  // the tap's own frame, no later
  for (const Bar& bar : kBars) {
    EXPECT_EQ(fill(bar), 0.0f) << bar.label;
    EXPECT_EQ(text(bar.label), "0%") << bar.label;
  }
}

TEST_F(GunShopBarsTest, EachLabelEndsShowingItsOwnBarExactly) {
  keys::SelectedGun.set(kSteps);
  open();
  runSeconds(1.0f);
  expectSteps();
}

TEST_F(GunShopBarsTest, ANewGunStopsThePreviousGunsBarAnimations) {
  open();
  tap("GunBtn" + std::to_string(kFull));
  runSeconds(0.3f);
  tap("GunBtn" + std::to_string(kSteps));
  runSeconds(1.5f);
  expectSteps();
}

}  // namespace
}  // namespace gun_shop_test
