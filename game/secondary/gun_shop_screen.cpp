// The secondary gun shop: its display points, browse and pick buttons, rating rows and
// the buy, advert and select actions.
#include "game/secondary/gun_shop_screen.h"

#include <string>
#include <tuple>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/secondary_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UiImage;
using namespace game::ui;
using secondary_ui::onTap;
using secondary_ui::onTapWithClick;
using ShopRef = Ref<GunsSelection>;

// Layout offsets below are worked out from this margin and the column width, so changing either
// moves the NEXT arrow and the action buttons along with the ratings.
constexpr float kMargin = 40;
constexpr float kColumnWidth = 600;
const Vec2 kGunButton{180, 120};
const Vec2 kActionButton{300, 130};
/// The display stands this far ahead of the eye, a little left of the middle (the rows take the right).
const engine::Vec3 kDisplayOffset{-0.4f, -0.12f, 2.1f};
/// The models copy the points' turn: side on, muzzle to the right, a little towards the eye.
const engine::Vec3 kDisplayTurn{0.0f, 100.0f, 0.0f};

// Makes one point per gun because GunsSelection::showModel indexes GunsSpawnPoint by currentGun
// and parents the model copy to that point. The points all sit at the same spot, which works since
// only one model is shown at a time.
GameObject& buildDisplay(GunsSelection& shop, size_t guns, engine::Vec3 eye) {
  GameObject& display = GameObject::create("GunSpawnPoint");
  // The display has no parent, so this local position is also its world position.
  display.transform().setLocalPosition(eye + kDisplayOffset);
  for (size_t i = 0; i < guns; ++i) {
    Transform& point = GameObject::create("Point" + std::to_string(i), &display.transform()).transform();
    point.setLocalEulerAngles(kDisplayTurn);
    shop.GunsSpawnPoint.emplace_back(&point);
  }
  // Starts inactive, so whoever shows the shop must activate the returned object as well as the
  // panel.
  display.setActive(false);
  return display;
}

// Builds one rating row and returns its bar fill and percentage label, in the order the callers'
// std::tie expects. Rows are 100 units apart: 60 for the caption, 24 for the bar and 16 of gap, so
// row 4 starts at -400 and its bar ends at -484, inside the 500-high column.
std::tuple<Ref<UiImage>, Ref<Text>> specRow(Transform& column, const char* name, const char* caption, int row) {
  const float y = -static_cast<float>(row) * 100.0f;
  Text& text = label(std::string(name) + "Caption", column, caption, 36, {240, 60}, TextAnchor::MiddleLeft, true);
  pin(text, kTopLeft, {0, y}, {240, 60});
  UiImage& back = engine::createImage(std::string(name) + "Bar", column, {kColumnWidth, 24}, kHudBack);
  pin(back, kTopLeft, {0, y - 60}, {kColumnWidth, 24});
  back.setRaycastTarget(false);
  UiImage& fill = engine::createImage(std::string(name) + "Image", back.transform(), {kColumnWidth, 24}, kGold);
  rectOf(fill).stretchToParent();
  fill.setRaycastTarget(false);
  // Empty at first; GunsSelection::fillBar raises the amount by the frame time, so a rating of 75
  // takes about 0.75 s to reach 0.75.
  fill.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  Text& percent = label(std::string(name) + "Text", column, "0%", 36, {160, 60}, TextAnchor::MiddleRight, true);
  pin(percent, kTopRight, {0, y}, {160, 60});
  return {&fill, &percent};
}

// Each tie must name the image and label of the same rating, because startBars drives them as a
// pair.
void buildSpecColumn(GunsSelection& shop, GameObject& panel) {
  engine::RectTransform& column = engine::createRect("Ratings", panel.transform(), {kColumnWidth, 500});
  pin(column, kTopRight, {-kMargin, -200}, {kColumnWidth, 500});
  std::tie(shop.DamageImage, shop.DamageValueText) = specRow(column.transform(), "Damage", "DAMAGE", 0);
  std::tie(shop.FireRateImage, shop.FireRateText) = specRow(column.transform(), "FireRate", "FIRE RATE", 1);
  std::tie(shop.MobilityImage, shop.MobilityText) = specRow(column.transform(), "Mobility", "MOBILITY", 2);
  std::tie(shop.AmmoImage, shop.AmmoText) = specRow(column.transform(), "Ammo", "AMMO", 3);
  std::tie(shop.RangeImage, shop.RangeText) = specRow(column.transform(), "Range", "RANGE", 4);
}

// The arrows use plain onTap because onClickPrev and onClickNext already call BtnSound themselves.
// The name stays blank until showGun fills it.
void buildBrowse(GunsSelection& shop, GameObject& panel) {
  const ShopRef s(&shop);
  Text& name = label("GunName", panel.transform(), "", 60, {700, 100}, TextAnchor::MiddleCenter, true);
  pin(name, kTopLeft, {kMargin + 300, -170}, {700, 100});
  shop.GunName = &name;
  engine::Button& prev = button("PrevButton", panel.transform(), "<", {140, 160}, kGreyButton);
  pin(prev, {0.0f, 0.5f}, {kMargin, 40}, {140, 160});
  onTap(prev, [s] { s->onClickPrev(); });
  engine::Button& next = button("NextGunButton", panel.transform(), ">", {140, 160}, kGreyButton);
  // The offset is -(80 + 600) = -680, which leaves one margin between the arrow and the ratings
  // column, whose left edge is at -640.
  pin(next, {1.0f, 0.5f}, {-(kMargin * 2 + kColumnWidth), 40}, {140, 160});
  onTap(next, [s] { s->onClickNext(); });
}

// Needs shop.gunData to be filled already, since its size decides how many buttons are made.
void buildGunButtons(GunsSelection& shop, GameObject& panel) {
  const ShopRef s(&shop);
  for (size_t i = 0; i < shop.gunData.size(); ++i) {
    engine::Button& b = button("Gun" + std::to_string(i + 1), panel.transform(), std::to_string(i + 1), kGunButton,
                               kBlueButton);
    // Buttons step by 180 + 16 = 196 units, so the third one starts at 40 + 392 = 432.
    pin(b, kBottomLeft, {kMargin + static_cast<float>(i) * (kGunButton.x + 16), kMargin}, kGunButton);
    // The mark shows the gun is not owned; the gun can still be picked to look at it.
    GameObject& lock = secondary_ui::lockMark(b, "LOCKED");
    lock.getComponent<UiImage>()->setRaycastTarget(false);
    // Captions count from 1, but SelectGuns takes the zero-based index, captured by value for each
    // button.
    onTapWithClick(b, [s, i] { s->SelectGuns(static_cast<int>(i)); });
    // Pushed in gun order, as showLockMarks matches GunButtons[i] with gunData[i].
    shop.GunButtons.emplace_back(&b.gameObject());
  }
}

// SELECT and WATCH AD share the bottom right corner. GunsSelection::showOwned keeps them apart:
// SELECT for an owned gun, BUY, WATCH AD and the price for a locked one.
void buildActions(GunsSelection& shop, GameObject& panel, CoinsText& coins) {
  const ShopRef s(&shop);
  const Ref<CoinsText> c(&coins);
  engine::Button& select = button("SelectButton", panel.transform(), "SELECT", {kColumnWidth, 130}, kGreenButton);
  pin(select, kBottomRight, {-kMargin, kMargin}, {kColumnWidth, 130});
  onTapWithClick(select, [s] { s->NextButton(); });
  shop.SelectButton = &select.gameObject();

  engine::Button& buy = button("BuyButton", panel.transform(), "BUY", kActionButton, kOrangeButton);
  // Shifted left by the advert button's width and a gap of 24, so BUY sits beside WATCH AD.
  pin(buy, kBottomRight, {-(kMargin + kActionButton.x + 24), kMargin}, kActionButton);
  onTapWithClick(buy, [s, c] {
    s->BuyGuns();
    // Must follow BuyGuns, which changes the saved coins that the counter shows.
    if (c) c->refresh();
  });
  shop.BuyButton = &buy.gameObject();

  engine::Button& advert = button("rwdgunbtn", panel.transform(), "WATCH AD", kActionButton, kBlueButton);
  pin(advert, kBottomRight, {-kMargin, kMargin}, kActionButton);
  auto& ads = advert.gameObject().addComponent<RewaredAdsEvents>();
  // The unlock hangs on the advert event, not on the tap, so tapping the button alone grants
  // nothing. The coin counter needs no refresh here because rewardedGuns spends no coins.
  ads.onRewardedAdsDisplayed.push_back([s] { s->rewardedGuns(); });
  onTapWithClick(advert, [events = Ref<RewaredAdsEvents>(&ads)] { events->ShowRewaredAd(); });
  shop.rwdgunbtn = &advert.gameObject();

  Text& caption = label("PriceText", panel.transform(), "PRICE", 40, {200, 80}, TextAnchor::MiddleLeft);
  caption.setColor(kMuted);
  // 150 above the margin clears the 130-high buttons, and 400 leaves room for the 360-wide price
  // to the right.
  pin(caption, kBottomRight, {-(kMargin + 400), kMargin + 150}, {200, 80});
  shop.PriceText = &caption;
  Text& price = label("GunsPrice", panel.transform(), "", 56, {360, 80}, TextAnchor::MiddleRight, true);
  price.setColor(kGold);
  pin(price, kBottomRight, {-kMargin, kMargin + 150}, {360, 80});
  shop.GunsPrice = &price;
}

}  // namespace

// Assigns gunData before the builders run, because buildGunButtons loops over it. The vector is
// copied but its shared pointers still refer to the caller's GunsData, so an unlock or a selection
// made here is seen by every holder of those assets.
GunShopScreen buildGunShopScreen(Transform& canvas, const std::vector<std::shared_ptr<GunsData>>& guns, engine::Vec3 eye) {
  GameObject& p = panel("GunsSelection", canvas, {0.02f, 0.04f, 0.08f, 0.25f});
  GunsSelection& shop = p.addComponent<GunsSelection>();
  shop.gunData = guns;
  secondary_ui::title(p.transform(), "GUN SHOP");
  const ShopRef s(&shop);
  onTapWithClick(secondary_ui::backButton(p.transform()), [s] { s->Back(); });
  CoinsText& coins = secondary_ui::coinsLabel(p.transform());
  buildSpecColumn(shop, p);
  buildBrowse(shop, p);
  buildGunButtons(shop, p);
  buildActions(shop, p, coins);
  return {&shop, &buildDisplay(shop, guns.size(), eye)};
}

}  // namespace game
