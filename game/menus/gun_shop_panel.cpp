// Builds the gun shop panel and its 3D display, and wires the shop's buttons.
#include "game/menus/gun_shop_panel.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/local_rotate.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UiImage;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace game::ui;

constexpr const char* kCashTextName = "GunShopCashText";
constexpr float kMargin = 40.0f;
constexpr float kTopRow = 30.0f;         // from the top: back, title, coins
constexpr float kColumnsTop = 190.0f;    // from the top: the list and the gun's details
constexpr float kColumnWidth = 600.0f;   // each side column; the middle third stays clear
constexpr float kGap = 16.0f;
// Three gaps (left, middle, right) come off the column: (600 - 48) / 2 = 276, and 16 + 276 + 16 +
// 276 + 16 fills the 600 exactly.
constexpr Vec2 kGunButton{(kColumnWidth - 3 * kGap) / 2, 130};  // two columns filling the list
// Two of these side by side take 580 of the 600 column, leaving 20 between BUY and WATCH AD.
constexpr Vec2 kActionButton{290, 130};
constexpr float kStandTop = -0.6f;  // below the display's centre, where the models rest
const Vec4 kBarBack{0.18f, 0.2f, 0.24f, 1.0f};
const Vec4 kHighlight{1.0f, 0.78f, 0.2f, 1.0f};

/// A tap that clicks (when the menu is there) and then runs `action`.
std::function<void()> clicked(std::function<void()> action) {
  // The menu controller is looked up at tap time, not when the handler is made, so the panel can
  // be built before the menu exists.
  return [action = std::move(action)] {
    if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
    action();
  };
}

/// A tap that clicks and runs `command` on the menu controller; skipped without a menu.
std::function<void()> onMenu(std::function<void(MainMenuController&)> command) {
  return clicked([command = std::move(command)] {
    // clicked() runs its action with or without a menu, so the instance is tested again before it
    // is dereferenced.
    if (MainMenuController::instance) command(*MainMenuController::instance);
  });
}

/// A tap that clicks and runs `command` on the shop.
std::function<void()> onShop(GunSelectionController& shop, std::function<void(GunSelectionController&)> command) {
  // The handler keeps a Ref and tests it on each tap instead of holding the plain reference it was
  // given.
  return clicked([shop = Ref<GunSelectionController>(&shop), command = std::move(command)] {
    if (shop) command(*shop);
  });
}

// ---- the 3D display -------------------------------------------------------------------------------

/// The model of `gun`, scaled to the display size and centred on its turning object.
GameObject& displayModel(Transform& container, const GunStats& gun, int index,
                         const std::shared_ptr<engine::Material>& paint) {
  // Two nested objects split the work: the outer one turns, the inner one carries the scale and
  // the centring offset, so the turn goes about the model's middle. wireDisplay finds both by the
  // names given here, "Gun" plus the index and "Model".
  GameObject& turning = GameObject::create("Gun" + std::to_string(index));
  turning.transform().setParent(&container, false);
  turning.transform().setLocalEulerAngles({0.0f, 60.0f, 0.0f});  // starts three-quarters on
  turning.addComponent<LocalRotate>();
  GameObject& model = GameObject::create("Model");
  model.transform().setParent(&turning.transform(), false);
  // Without a mesh the "Model" child stays, but has no renderer; the gun keeps its index in the
  // shop and simply shows nothing.
  if (std::shared_ptr<engine::Mesh> mesh = gunModelMesh(gun.model)) {
    const engine::Aabb box = mesh->bounds();
    const Vec3 size = box.max - box.min;
    // The 0.01 floor keeps the division below from hitting zero when the bounds are empty or flat.
    const float longest = std::max({size.x, size.y, size.z, 0.01f});
    // A mesh whose longest side is 0.7 gets a scale of 1.4 / 0.7 = 2, so guns of different source
    // sizes look equally large.
    const float scale = kGunDisplaySize / longest;
    model.transform().setLocalScale(Vec3(scale));
    // Turning about its own middle, resting on the stand.
    const Vec3 middle = box.center();
    // The offset is in the parent's units, so the mesh bounds are multiplied by the scale first.
    // With a lowest point of -0.1 and a scale of 2, y becomes -0.6 + 0.2 = -0.4, and the scaled
    // lowest point lands at -0.6, on the stand.
    model.transform().setLocalPosition({-middle.x * scale, kStandTop - box.min.y * scale, -middle.z * scale});
    model.addComponent<engine::MeshRenderer>(std::move(mesh), paint);
  }
  // Each model starts hidden; showModelAndHighlight turns on the one for the gun on show.
  turning.setActive(false);
  return turning;
}

void buildStand(Transform& container) {
  GameObject& stand = GameObject::create("Stand");
  stand.transform().setParent(&container, false);
  // The 0.09 drop matches the discs below: the upper one sits at -0.6 - 0.09 + 0.07 = -0.62, and
  // half its 0.04 thickness brings its top to -0.6, where the models rest. Change these numbers
  // together.
  stand.transform().setLocalPosition({0.0f, kStandTop - 0.09f, 0.0f});
  auto mesh = engine::MeshBuilder()
                  .cylinder({0, 0, 0}, 0.9f, 0.12f, {0.22f, 0.24f, 0.28f, 1.0f})
                  .cylinder({0, 0.07f, 0}, 0.75f, 0.04f, {0.85f, 0.6f, 0.15f, 1.0f})
                  .build();
  stand.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::make(Vec4(1.0f)));
}

// ---- the panel ------------------------------------------------------------------------------------

/// A plain image that never takes a tap from the button or panel under it.
UiImage& decoration(const std::string& name, Transform& parent, Vec2 size, Vec4 colour) {
  UiImage& image = engine::createImage(name, parent, size, colour);
  image.setRaycastTarget(false);
  return image;
}

/// A gold frame around the button, its first child, shown while its gun is on show.
void buildHighlight(Button& b, Vec2 size) {
  // A fully transparent parent holds the four edges, so one setActive shows or hides the whole
  // frame. It must be added before the button's label, because GunSelectionController toggles
  // child 0 of each button.
  UiImage& frame = decoration("Highlight", b.transform(), size, Vec4(0.0f));
  rectOf(frame).stretchToParent();
  constexpr float kEdge = 8.0f;
  // Each entry pairs an anchor with a strip size: for a 276 x 130 button, two strips of 276 x 8 at
  // top and bottom and two of 8 x 130 at the sides.
  const std::array<std::pair<Vec2, Vec2>, 4> edges = {{{kTop, {size.x, kEdge}},
                                                       {kBottom, {size.x, kEdge}},
                                                       {{0.0f, 0.5f}, {kEdge, size.y}},
                                                       {{1.0f, 0.5f}, {kEdge, size.y}}}};
  for (const auto& [at, edgeSize] : edges)
    pin(decoration("Edge", frame.transform(), edgeSize, kHighlight), at, {0, 0}, edgeSize);
  frame.gameObject().setActive(false);
}

void buildGunList(GunSelectionController& shop, Transform& panel, const GunRoster& roster) {
  // Rounds up for two columns: 7 guns need (7 + 1) / 2 = 4 rows, the same as 8.
  const int rows = (static_cast<int>(roster.guns.size()) + 1) / 2;
  // The height counts the gaps between rows plus one above and one below: 4 rows give 4 * 130 + 3
  // * 16 + 32 = 600.
  const Vec2 listSize{kColumnWidth, rows * kGunButton.y + (rows - 1) * kGap + 2 * kGap};
  UiImage& list = decoration("GunList", panel, listSize, kWindow);
  pin(list, kTopLeft, {kMargin, -kColumnsTop}, listSize);
  for (size_t i = 0; i < roster.guns.size(); ++i) {
    Button& b = engine::createButton("GunBtn" + std::to_string(i), list.transform(), "", kGunButton);
    b.gameObject().getComponent<UiImage>()->setColor(kGreyButton);
    // Guns fill row by row, left then right, with y going down as negative values. Gun 3 is in
    // column 1, row 1: x = 16 + 292 = 308 and y = -16 - 146 = -162.
    const float x = kGap + static_cast<float>(i % 2) * (kGunButton.x + kGap);
    const float y = -kGap - static_cast<float>(i / 2) * (kGunButton.y + kGap);
    pin(b, kTopLeft, {x, y}, kGunButton);
    buildHighlight(b, kGunButton);
    Text& name = label("Text", b.transform(), roster.guns[i].name, 32, kGunButton - Vec2(24, 0),
                       TextAnchor::MiddleCenter, true);
    name.setWrap(true);
    // The handler captures its own copy of the index, so each button keeps its gun number after
    // the loop has moved on.
    const int gun = static_cast<int>(i);
    b.onClick().addListener(onShop(shop, [gun](GunSelectionController& s) { s.GunsBtn(gun); }));
    // Added in roster order, so GunsBtns[i] belongs to the same gun as entry i of the per-gun
    // tables.
    shop.GunsBtns.emplace_back(&b);
  }
}

/// One rating row: caption, bar (the filled image) and percentage label.
std::pair<Ref<UiImage>, Ref<Text>> buildRating(Transform& details, const std::string& name, const char* caption,
                                               float y) {
  constexpr Vec2 kBar{250, 30};
  Text& title = label(name + "Caption", details, caption, 32, {200, 60}, TextAnchor::MiddleLeft);
  title.setColor(kMuted);
  pin(title, kTopLeft, {30, y}, {200, 60});
  UiImage& back = decoration(name + "Bar", details, kBar, kBarBack);
  // The 30-high bar is moved down 15 to sit in the middle of the 60-high caption row.
  pin(back, kTopLeft, {200, y - 15}, kBar);
  UiImage& fill = decoration(name + "Fill", back.transform(), kBar, kGreenButton);
  rectOf(fill).stretchToParent();
  // Starts empty, matching the "0%" label; the shop's bar animation raises the fill, and the label
  // is then rewritten from it.
  fill.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  Text& percent = label(name + "Value", details, "0%", 34, {110, 60}, TextAnchor::MiddleRight, true);
  pin(percent, kTopRight, {-24, y}, {110, 60});
  return {&fill, &percent};
}

void buildDetails(GunSelectionController& shop, Transform& panel) {
  constexpr float kRowHeight = 66.0f;
  // The height is 130 for the name, five rows of 66 and 20 at the bottom, 480 in all. From 190
  // below the top it ends at 670, while the price tag begins at 804 on the 1080-high reference, so
  // a sixth row would still fit.
  const Vec2 size{kColumnWidth, 130 + 5 * kRowHeight + 20};
  UiImage& details = decoration("GunDetails", panel, size, kWindow);
  pin(details, kTopRight, {-kMargin, -kColumnsTop}, size);
  Text& name = label("GunNameText", details.transform(), "", 60, {560, 100}, TextAnchor::MiddleCenter, true);
  pin(name, kTop, {0, -15}, {560, 100});
  shop.GunNameText = &name;
  float y = -130.0f;
  // Each call places a row and moves `y` down by 66 (-130, -196, -262 and so on), so the order of
  // the calls below is the order on screen.
  auto row = [&](const std::string& key, const char* caption) {
    auto bar = buildRating(details.transform(), key, caption, y);
    y -= kRowHeight;
    return bar;
  };
  // The returned pair is unpacked straight into the shop's bar and label fields. Each label must
  // be tied to the bar that refreshLabels reads for it, or it would show another rating's
  // percentage.
  std::tie(shop.RangeSlider, shop.Rangetext) = row("Range", "RANGE");
  std::tie(shop.DamageSlider, shop.DamageValue) = row("Damage", "DAMAGE");
  std::tie(shop.FireRateSlider, shop.Firerate) = row("FireRate", "FIRE RATE");
  std::tie(shop.ScopeSlider, shop.Mobility) = row("Scope", "SCOPE");
  std::tie(shop.AmmoRateImage, shop.Ammo) = row("AmmoRate", "AMMO");
}

/// The shop's reward button that asked for the advert on show. Every subscribed button hears a
/// watched advert, so without it one advert would pay both the gun and the coins.
using AskingButton = std::shared_ptr<Ref<RewardManager>>;

/// A button paying reward `rewardId` after the rewarded advert it asked for, whichever way the ad
/// service pays: its reward action reaches the handler here, the manager path the reward manager
/// made current by the tap.
Button& rewardButton(Transform& parent, const std::string& name, const std::string& caption, Vec2 size,
                     Vec4 colour, int rewardId, const AskingButton& asking) {
  Button& b = button(name, parent, caption, size, colour);
  // Scales with the button's height: 130 gives about 44 and 120 about 41. The lookup relies on
  // button() naming its caption child "Text".
  b.transform().find("Text")->gameObject().getComponent<Text>()->setFontSize(size.y * 0.34f);  // long captions
  auto& reward = b.gameObject().addComponent<RewardManager>();
  reward._ID = rewardId;
  auto& ads = b.gameObject().addComponent<RewaredAdsEvents>();
  const Ref<RewardManager> pay(reward);
  ads.onRewardedAdsDisplayed.push_back([pay, asking] {
    // After a tap on WATCH AD, `asking` holds that button's manager: the coins handler finds a
    // different one and returns, while this button's handler goes on to pay. The claim is cleared
    // before paying, so a second report of the same advert pays nothing.
    if (!pay || *asking != pay) return;
    *asking = nullptr;
    pay->OnEndRewardedAds();
  });
  // The claim and the current manager are both set before the advert is requested, so a reward
  // reported from inside that call already finds them. A later tap on the other button replaces
  // the claim. The closures share ownership of `asking`, which keeps it alive after the panel is
  // built.
  b.onClick().addListener(clicked([pay, asking, events = Ref<RewaredAdsEvents>(ads)] {
    if (!events) return;
    *asking = pay;
    RewardManager::Instance = pay;
    events->ShowRewaredAd();
  }));
  return b;
}

void buildActions(GunSelectionController& shop, Transform& panel, const AskingButton& asking) {
  const Vec2 tagSize{kColumnWidth, 90};
  UiImage& tag = decoration("PriceTag", panel, tagSize, kHudBack);
  // Sits one gap above the action buttons: 40 + 130 + 16 = 186 from the bottom. showParentOf hides
  // this whole tag through the price label, so that label must stay its direct child.
  pin(tag, kBottomRight, {-kMargin, kMargin + kActionButton.y + kGap}, tagSize);
  Text& caption = label("PriceCaption", tag.transform(), "PRICE", 36, {200, 90}, TextAnchor::MiddleLeft);
  caption.setColor(kMuted);
  pin(caption, {0.0f, 0.5f}, {30, 0}, {200, 90});
  Text& price = label("GunPriceText", tag.transform(), "", 56, {360, 90}, TextAnchor::MiddleRight, true);
  price.setColor(kGold);
  pin(price, {1.0f, 0.5f}, {-30, 0}, {360, 90});
  shop.GunPriceText = &price;

  Button& buy = button("BuyBtn", panel, "BUY", kActionButton, kGreenButton);
  // Pinned from the right like its neighbour: -40 - (600 - 290) = -350 puts its left edge 640 from
  // the screen's right, level with the column's edge.
  pin(buy, kBottomRight, {-kMargin - (kColumnWidth - kActionButton.x), kMargin}, kActionButton);  // column's left
  buy.onClick().addListener(onShop(shop, [](GunSelectionController& s) { s.BuyNow(); }));
  shop.BuyBtn = buy.gameObject();

  Button& watch = rewardButton(panel, "WatchAdBtn", "WATCH AD", kActionButton, kOrangeButton, 1, asking);
  pin(watch, kBottomRight, {-kMargin, kMargin}, kActionButton);
  shop.rwdgunsbtn = watch.gameObject();

  // SELECT takes the full width of the strip that BUY and WATCH AD share. They overlap by design:
  // showAsOwned and showAsLocked switch between the one and the pair.
  const Vec2 selectSize{kColumnWidth, kActionButton.y};
  Button& select = button("SelectBtn", panel, "SELECT", selectSize, kGreenButton);
  pin(select, kBottomRight, {-kMargin, kMargin}, selectSize);
  select.onClick().addListener(onMenu([](MainMenuController& m) { m.GunSelectionBtnAction("start"); }));
  shop.SelectBtn = select.gameObject();
}

void buildTopRow(Transform& panel, const AskingButton& asking) {
  const Vec2 backSize{240, 120};
  Button& back = button("GunShopBackBtn", panel, "BACK", backSize, kGreyButton);
  pin(back, kTopLeft, {kMargin, -kTopRow}, backSize);
  back.onClick().addListener(onMenu([](MainMenuController& m) {
    m.WeaponSelectionToBack();
    m.WeaponSelectionToBackfun();
  }));

  Text& title = label("GunShopTitle", panel, "GUN SHOP", 84, {700, 120}, TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -kTopRow}, {700, 120});

  const Vec2 coinsButton{320, 120};
  Button& freeCoins = rewardButton(panel, "FreeCoinsBtn", "+500 COINS", coinsButton, kBlueButton, 0, asking);
  pin(freeCoins, kTopRight, {-kMargin, -kTopRow}, coinsButton);
  const Vec2 coinsBox{300, 120};
  // gunShopCashText finds the label by the path of this box's name and kCashTextName, so renaming
  // the box or nesting the label deeper breaks that lookup.
  UiImage& box = decoration("GunShopCoins", panel, coinsBox, kHudBack);
  // Placed just left of the free-coins button: -40 - 320 - 16 = -376 from the right edge.
  pin(box, kTopRight, {-kMargin - coinsButton.x - kGap, -kTopRow}, coinsBox);
  Text& caption = label("CoinsCaption", box.transform(), "COINS", 28, {280, 40});
  caption.setColor(kMuted);
  pin(caption, kTop, {0, -8}, {280, 40});
  // The text is the balance at build time; later changes reach it when the label is registered
  // with the menu's coin labels.
  Text& cash = label(kCashTextName, box.transform(), std::to_string(keys::TotalCash.get()), 52, {280, 70},
                     TextAnchor::MiddleCenter, true);
  cash.setColor(kGold);
  pin(cash, kBottom, {0, 6}, {280, 70});
}

// All seven tables grow by one entry per gun, which keeps their lengths equal and makes the roster
// position the gun index used throughout the shop.
void fillTables(GunSelectionController& shop, const GunRoster& roster) {
  for (const GunStats& gun : roster.guns) {
    shop.GunsName.push_back(gun.name);
    shop.GunsPrice.push_back(gun.price);
    shop.Range.push_back(gun.ratings.Range);
    shop.Damage.push_back(gun.ratings.Damage);
    shop.FireRate.push_back(gun.ratings.FireRate);
    shop.Scope.push_back(gun.ratings.Scope);
    shop.AmmoRate.push_back(gun.ratings.AmmoRate);
  }
}

void wireDisplay(GunSelectionController& shop, GameObject& display, size_t gunCount) {
  std::vector<Ref<GameObject>> paintable;
  for (size_t i = 0; i < gunCount; ++i) {
    Transform* turning = display.transform().find("Gun" + std::to_string(i));
    // A model that is not found still adds a null entry; skipping it would shift every later gun
    // to the wrong model. The paintable list is not indexed by gun, so missing models are left out
    // there.
    shop.Guns.emplace_back(turning ? &turning->gameObject() : nullptr);
    if (Transform* model = turning ? turning->find("Model") : nullptr) paintable.emplace_back(&model->gameObject());
  }
  shop.setPaintParts(std::move(paintable));
}

}  // namespace

GameObject& buildGunDisplay(const GunRoster& roster) {
  GameObject& container = GameObject::create("guns");
  container.transform().setLocalPosition(kGunDisplayPosition);
  // One material is shared by all the models until PaintGun replaces it, so a change made to this
  // object would show on every gun.
  const auto paint = engine::Material::make(Vec4(1.0f));  // the models carry their own colours
  for (size_t i = 0; i < roster.guns.size(); ++i)
    displayModel(container.transform(), roster.guns[i], static_cast<int>(i), paint);
  // The stand hangs under the same container as the models, so showing or hiding the container
  // takes it along.
  buildStand(container.transform());
  container.setActive(false);  // the shop shows it when it opens
  return container;
}

GameObject& buildGunShopPanel(Transform& canvas, GameObject& display, const GunRoster& roster) {
  GameObject& p = panel("GunsSelectionPanel", canvas, {0, 0, 0, 0});
  auto& shop = p.addComponent<GunSelectionController>();
  // Tables, models and widgets must be in place before the panel is first enabled, since onEnable
  // counts the guns and shows one straight away. `display` must already hold its "Gun0", "Gun1"
  // children, which wireDisplay looks up by name.
  fillTables(shop, roster);
  wireDisplay(shop, display, roster.guns.size());
  // One holder, initially empty, goes to both the coins button and WATCH AD. With one each, a tap
  // on one button could not cancel the claim left by the other.
  const auto asking = std::make_shared<Ref<RewardManager>>();
  buildTopRow(p.transform(), asking);
  buildGunList(shop, p.transform(), roster);
  buildDetails(shop, p.transform());
  buildActions(shop, p.transform(), asking);
  return p;
}

Text& gunShopCashText(GameObject& panel) {
  // Expects a panel made by buildGunShopPanel: the result of the lookup is dereferenced without a
  // test.
  return *panel.transform().find(std::string("GunShopCoins/") + kCashTextName)->gameObject().getComponent<Text>();
}

}  // namespace game
