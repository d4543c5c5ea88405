// The character panel's objects and wiring, the stand of soldier figures, and the character table.
#include "game/menus/character_panel.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/player_selection_controller.h"
#include "game/scenes/data_file.h"
#include "game/scenes/enemy_parts.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec3;
using engine::Vec4;
using namespace game::ui;

// ---- the character table -----------------------------------------------------------------------

SoldierColours look(Vec3 cloth, Vec3 trousers, Vec3 skin, Vec3 accent) {
  // The table gives plain RGB; each colour becomes opaque here.
  return {Vec4(cloth, 1.0f), Vec4(trousers, 1.0f), Vec4(skin, 1.0f), Vec4(accent, 1.0f)};
}

// The shipped file's table: prices ramp, and better soldiers have better stats.
const std::vector<CharacterInfo>& builtInCharacters() {
  // Built once and kept for the whole run, so the reference handed out stays valid. The position
  // matters: entry i is also the fallback for entry i of the data file, and entry 0 has to stay
  // free.
  static const std::vector<CharacterInfo> kCharacters = {
      {"RECRUIT", 0, {40, 35, 45, 30},
       look({0.27f, 0.32f, 0.17f}, {0.19f, 0.21f, 0.12f}, {0.78f, 0.6f, 0.46f}, {1.0f, 0.78f, 0.2f})},
      {"RANGER", 1000, {55, 45, 50, 45},
       look({0.44f, 0.36f, 0.24f}, {0.3f, 0.25f, 0.18f}, {0.72f, 0.54f, 0.4f}, {1.0f, 0.62f, 0.16f})},
      {"URBAN GHOST", 2500, {60, 55, 65, 55},
       look({0.3f, 0.33f, 0.38f}, {0.18f, 0.19f, 0.22f}, {0.6f, 0.45f, 0.34f}, {0.3f, 0.9f, 1.0f})},
      {"ARCTIC WOLF", 5000, {70, 65, 60, 75},
       look({0.78f, 0.82f, 0.85f}, {0.54f, 0.58f, 0.62f}, {0.88f, 0.72f, 0.6f}, {1.0f, 0.3f, 0.3f})},
      {"NIGHT HAWK", 8000, {80, 75, 75, 80},
       look({0.12f, 0.13f, 0.15f}, {0.08f, 0.09f, 0.1f}, {0.55f, 0.39f, 0.28f}, {0.49f, 1.0f, 0.35f})},
      {"COMMANDO", 12000, {90, 90, 85, 90},
       look({0.35f, 0.12f, 0.12f}, {0.18f, 0.08f, 0.08f}, {0.77f, 0.56f, 0.42f}, {1.0f, 0.88f, 0.3f})},
  };
  return kCharacters;
}

// The order must match CharacterStat, because readCharacter stores the value of kStatKeys[s] in
// stats[s] and buildCharacterPanel reads it back by the enum. Swapping two keys would swap two
// bars without any error.
constexpr std::array<const char*, kCharacterStatCount> kStatKeys = {"Range", "Damage", "FireRate", "Scope"};
constexpr int kMostCoins = 10'000'000;

// Only the red, green and blue of `fallback` take part; alpha is set to 1 whatever the fallback
// held.
Vec4 colourOf(const data::Checker& check, const data::Json& lookJson, std::string_view prefix, const char* key,
              const Vec4& fallback) {
  return Vec4(check.colour(lookJson, prefix, key, Vec3(fallback)), 1.0f);
}

// Starts from a full copy of `fallback` and overwrites it field by field, so a missing or unusable
// field keeps the built-in value and the rest of the entry still counts. `first` marks character
// 0, which has its own price rule.
CharacterInfo readCharacter(const data::Checker& check, const data::Json& entry, const std::string& prefix,
                            const CharacterInfo& fallback, bool first) {
  CharacterInfo c = fallback;
  if (const data::Json* name = check.member(entry, prefix, "name", true))
    c.name = check.text(*name, data::fieldName(prefix, "name"), fallback.name);
  // Character 0 gets the range 0 to 0, so the file cannot put a price on it. Each other one must
  // cost 1 to 10,000,000, so a file cannot make a second character free.
  if (const data::Json* price = check.member(entry, prefix, "price", true))
    c.price = check.whole(*price, data::fieldName(prefix, "price"), first ? 0 : 1, first ? 0 : kMostCoins, fallback.price);
  // Stats that are not an object are skipped as a whole and the four fallback numbers stay. Inside
  // an object each stat is checked alone, so one bad number does not spoil the other three.
  if (const data::Json* stats = check.member(entry, prefix, "stats", true); stats && stats->is_object()) {
    const std::string statsField = data::fieldName(prefix, "stats");
    for (size_t s = 0; s < kStatKeys.size(); ++s)
      if (const data::Json* v = check.member(*stats, statsField, kStatKeys[s], true))
        c.stats[s] = check.number(*v, data::fieldName(statsField, kStatKeys[s]), 0.0f, 100.0f, fallback.stats[s]);
  }
  // The same scheme as for the stats: without a usable look object the built-in colours stay, and
  // within one each colour has its own fallback.
  if (const data::Json* lookJson = check.member(entry, prefix, "look"); lookJson && lookJson->is_object()) {
    const std::string lookField = data::fieldName(prefix, "look");
    c.look.cloth = colourOf(check, *lookJson, lookField, "cloth", fallback.look.cloth);
    c.look.trousers = colourOf(check, *lookJson, lookField, "trousers", fallback.look.trousers);
    c.look.skin = colourOf(check, *lookJson, lookField, "skin", fallback.look.skin);
    c.look.accent = colourOf(check, *lookJson, lookField, "accent", fallback.look.accent);
  }
  return c;
}

}  // namespace

std::string charactersPath() { return appPaths().dataDir + "/characters.json"; }

// Ends in one of two ways: the whole built-in table when the file or its list is unusable, or one
// character per list entry up to kMaxCharacters. The result is never empty, so character 0 always
// exists for the panel.
std::vector<CharacterInfo> loadCharacters(const std::string& path) {
  const std::vector<CharacterInfo>& builtIn = builtInCharacters();
  const data::Checker check(path);
  const std::optional<data::Json> file = data::readJsonFile(path);
  if (!file) return builtIn;  // already logged
  // A root that is not an object gives a null list and so takes the same path as a missing one.
  const data::Json* list = file->is_object() ? check.member(*file, "", "characters", true) : nullptr;
  // An empty list counts as damaged too; accepting it would leave the panel without a character to
  // show.
  if (!list || !list->is_array() || list->empty()) {
    check.problem("characters", "expected a list of characters; using the built-in characters");
    return builtIn;
  }
  if (list->size() > kMaxCharacters)
    check.problem("characters", fmt::format("has {} characters, at most {} fit the list; the rest are left out",
                                            list->size(), kMaxCharacters));
  std::vector<CharacterInfo> characters;
  // With eight entries in the file, entries 0 to 5 are read and the last two are dropped.
  for (size_t i = 0; i < std::min(list->size(), kMaxCharacters); ++i) {
    const std::string prefix = data::fieldName("characters", i);
    // The table has six entries, as many as kMaxCharacters allows, so each index has its own
    // fallback. The clamp matters once the limit is raised above the table: index 7 would then use
    // entry 5.
    const CharacterInfo& fallback = builtIn[std::min(i, builtIn.size() - 1)];
    if (!(*list)[i].is_object()) {
      check.problem(prefix, "expected an object; using the built-in character");
      // A bad entry still fills its slot. Skipping it would move each later character down by one
      // index, onto another fallback.
      characters.push_back(i == 0 ? builtIn[0] : fallback);
      continue;
    }
    characters.push_back(readCharacter(check, (*list)[i], prefix, fallback, i == 0));
  }
  return characters;
}

namespace {

// ---- the stand of models -----------------------------------------------------------------------

/// Turns its object slowly about the vertical, so the figures on the stand show every side.
class Turntable : public engine::Component {
 public:
  // One full turn takes 360 / 20 = 18 seconds.
  static constexpr float kDegreesPerSecond = 20.0f;
  void update() override {
    // Scaled by the frame time, so the speed does not depend on the frame rate.
    yaw_ += kDegreesPerSecond * engine::Time::deltaTime();
    // Wrapping keeps the angle small, as a float that grew for hours would lose precision and turn
    // in jerks. 360.2 becomes 0.2, which is the same pose.
    if (yaw_ >= 360.0f) yaw_ -= 360.0f;
    transform().setLocalEulerAngles({0.0f, 180.0f + yaw_, 0.0f});  // 180: facing the camera at the start
  }

 private:
  float yaw_ = 0.0f;
};

// 3.6 m ahead of the menu camera (0, 1.6, 0), on a stand that brings a 1.85 m figure to the middle
// of a level 60-degree view: it fills about half the screen's height inside the middle third.
const Vec3 kStandPosition{0.0f, 0.7f, 3.6f};

// Adds one figure per character to `Players` in table order, so an index picks the same character
// there as in the buttons and stat lists. The container is created without a parent: it is a world
// object, so hiding the panel does not hide it by itself.
GameObject& buildModels(const std::vector<CharacterInfo>& characters, PlayerSelectionController& controller) {
  GameObject& container = GameObject::create("CharacterModels");
  // The feet stand at 0.7, so the middle of a 1.85 m figure is at 0.7 + 0.925 = 1.625, level with
  // the camera's 1.6.
  container.transform().setLocalPosition(kStandPosition);
  container.addComponent<Turntable>();
  auto stone = engine::Material::make(Vec4(0.22f, 0.24f, 0.28f, 1.0f));
  // A cylinder is 2 units tall: this disc is 8 cm thick with its top at the figures' feet.
  enemyPart("Stand", container, engine::Primitive::Cylinder, {0.0f, -0.04f, 0.0f}, {1.3f, 0.04f, 1.3f}, stone);
  for (size_t i = 0; i < characters.size(); ++i) {
    GameObject& model = soldierFigure("Player" + std::to_string(i), characters[i].look, &container.transform());
    // All figures share the same spot on the stand, so they start hidden and the controller has to
    // show one at a time.
    model.setActive(false);
    controller.Players.emplace_back(&model);
  }
  container.setActive(false);  // shown by the controller with the panel
  return container;
}

// ---- the panel ---------------------------------------------------------------------------------

using ControllerRef = engine::Ref<PlayerSelectionController>;

// The click effect comes first, then the action. The menu is looked up at each press and not when
// the button is built, so a press without a menu still runs its action.
void onTap(engine::Button& b, std::function<void()> action) {
  b.onClick().addListener([action = std::move(action)] {
    if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
    action();
  });
}

/// A button calling `op` on the controller while it still exists (Buy and BuyNow click by themselves).
void bind(engine::Button& b, ControllerRef controller, void (PlayerSelectionController::*op)()) {
  // The reference is copied into the listener and tested at the press, since the button may
  // outlive the controller.
  b.onClick().addListener([controller, op] {
    if (controller) (controller.get()->*op)();
  });
}

/// A dialog's closing button: the click, then OK.
void bindClose(engine::Button& b, ControllerRef controller) {
  onTap(b, [controller] {
    if (controller) controller->OK();
  });
}

// `to` names a field of the menu, not a panel, so the panel is read at the tap. The menu's fields
// may therefore be filled after this button is wired.
void switchPanels(engine::GameObject& from, engine::Ref<engine::GameObject> MainMenuController::*to) {
  from.setActive(false);
  if (MainMenuController* menu = MainMenuController::instance.get(); menu && menu->*to) (menu->*to)->setActive(true);
}

const Vec2 kMidLeft{0.0f, 0.5f};
// Two columns of three, so the list leaves room under a banner and keeps out of the middle third.
const Vec2 kListButton{290, 120};
constexpr float kListGap = 16;
constexpr size_t kListColumns = 2;
constexpr float kColumnTop = -170;
constexpr float kRightColumn = 560;

void buildList(GameObject& panel, const std::vector<CharacterInfo>& characters, PlayerSelectionController& controller) {
  // Two buttons of 290 and one gap of 16 make 596.
  const float listWidth = kListColumns * kListButton.x + (kListColumns - 1) * kListGap;
  engine::RectTransform& list = engine::createRect("CharacterList", panel.transform(), {listWidth, 10});
  // The height of 10 does not limit the list: the cells hang from its top left corner, and three
  // rows reach 3 * 120 + 2 * 16 = 392 down.
  pin(list, kTopLeft, {40, kColumnTop}, {listWidth, 10});
  for (size_t i = 0; i < characters.size(); ++i) {
    engine::Button& b = button("CharacterBtn" + std::to_string(i), list.transform(), characters[i].name, kListButton,
                               kBlueButton);
    // Fills row by row, the second part being a whole-number division. Index 3 gives column 1, row
    // 1, so its button sits at x = 306, y = -136; y is negative because rows go down from the top.
    const Vec2 cell{static_cast<float>(i % kListColumns), static_cast<float>(i / kListColumns)};
    pin(b, kTopLeft, {cell.x * (kListButton.x + kListGap), -cell.y * (kListButton.y + kListGap)}, kListButton);
    b.gameObject().getComponentInChildren<engine::Text>(true)->setFontSize(38);
    engine::UiImage& mark = engine::createImage("Highlight", b.transform(), {18, kListButton.y}, kGold);
    pin(mark, kTopLeft, {0, 0}, {18, kListButton.y});
    // The strip lies over the button's left edge, so it must let presses through to the button.
    mark.setRaycastTarget(false);
    mark.gameObject().setActive(false);
    // `i` is copied, so each button keeps its own index after the loop has moved on.
    onTap(b, [c = ControllerRef(&controller), i] {
      if (c) c->PlayersBtn(static_cast<int>(i));
    });
    // Both lists grow once per character in the same pass, so entry i of each belongs to character
    // i.
    controller.PlayersBtns.emplace_back(&b);
    controller.HighLighters.emplace_back(&mark.gameObject());
  }
}

/// One stat's caption and bar; returns the bar's fill.
engine::UiImage& statBar(engine::Transform& column, int row, const char* name, const char* caption) {
  // Compact enough that the column ends above the price tag even with a banner over the screen.
  const float top = -96.0f - 68.0f * static_cast<float>(row);
  // Each row is 68 tall: a 40 caption, a 22 bar and 6 of space. Row 3 starts at -300 and its bar
  // ends at -362.
  pin(label(std::string(name) + "Label", column, caption, 32, {kRightColumn, 40}, TextAnchor::MiddleLeft), kTopLeft,
      {0, top}, {kRightColumn, 40});
  engine::UiImage& back = engine::createImage(std::string(name) + "Bar", column, {kRightColumn, 22}, kHudBack);
  pin(back, kTopLeft, {0, top - 40}, {kRightColumn, 22});
  engine::UiImage& bar = engine::createImage(std::string(name) + "Slider", back.transform(), {kRightColumn, 22}, kGold);
  rectOf(bar).stretchToParent();
  // The bar starts empty, and its width is the fill amount, so a stat of 0 to 100 has to be
  // brought to 0 to 1 before it is set.
  bar.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  return bar;
}

// The name and the bars are only created here, blank and empty; the controller gets references and
// fills them for the character on show.
void buildDetails(GameObject& panel, PlayerSelectionController& controller) {
  engine::RectTransform& column = engine::createRect("Details", panel.transform(), {kRightColumn, 500});
  pin(column, kTopRight, {-40, kColumnTop + 10}, {kRightColumn, 500});
  engine::Text& name = label("PlayerNameText", column.transform(), "", 64, {kRightColumn, 90}, TextAnchor::MiddleLeft, true);
  pin(name, kTopLeft, {0, 0}, {kRightColumn, 90});
  controller.PlayerNameText = &name;
  // How a player reads a soldier's four numbers.
  controller.RangeSlider = &statBar(column.transform(), 0, "Range", "RANGE");
  controller.DamageSlider = &statBar(column.transform(), 1, "Damage", "DAMAGE");
  controller.FireRateSlider = &statBar(column.transform(), 2, "FireRate", "FIRE RATE");
  controller.ScopeSlider = &statBar(column.transform(), 3, "Scope", "SCOPE");
}

// Price tag, BUY and LOCKED all start hidden, and the controller decides what to show. The right
// side is a stack measured from the bottom: NEXT at 50 to 180, BUY at 200 to 330, the tag from
// 342. Changing one height means moving those above it.
void buildPurchase(GameObject& panel, PlayerSelectionController& controller) {
  const Vec2 size{380, 130};
  engine::UiImage& tag = engine::createImage("PriceTag", panel.transform(), {size.x, 96}, kHudBack);
  pin(tag, kBottomRight, {-40, 342}, {size.x, 96});
  pin(label("PriceCaption", tag.transform(), "PRICE", 34, {150, 96}, TextAnchor::MiddleLeft), kMidLeft, {24, 0},
      {150, 96});
  engine::Text& price = label("PlayerPriceText", tag.transform(), "", 52, {210, 96}, TextAnchor::MiddleRight, true);
  price.setColor(kGold);
  pin(price, kBottomRight, {-24, 0}, {210, 96});
  tag.gameObject().setActive(false);
  // The controller gets the text and not the tag around it. The text cannot be seen until its
  // parent, the tag, is switched on.
  controller.PlayerPriceText = &price;

  engine::Button& buy = button("BuyBtn", panel.transform(), "BUY", size, kOrangeButton);
  pin(buy, kBottomRight, {-40, 200}, size);
  bind(buy, &controller, &PlayerSelectionController::Buy);
  buy.gameObject().setActive(false);
  controller.BuyBtn = &buy.gameObject();

  engine::UiImage& lock = engine::createImage("LockImage", panel.transform(), {320, 96}, {0.45f, 0.08f, 0.08f, 0.9f});
  pin(lock, kBottom, {0, 60}, {320, 96});
  rectOf(label("Text", lock.transform(), "LOCKED", 52, {320, 96}, TextAnchor::MiddleCenter, true)).stretchToParent();
  lock.gameObject().setActive(false);
  controller.LockImage = &lock.gameObject();
}

/// A dimmed dialog with a message and its buttons along the bottom of its window.
engine::UiImage& dialog(GameObject& panel, const char* name, const char* message) {
  // Returns the window, so callers can add buttons to it. The dimmed panel is the window's direct
  // parent, and buildDialogs relies on that to find it.
  GameObject& d = ui::panel(name, panel.transform());
  engine::UiImage& box = window("Window", d.transform(), {960, 480});
  pin(label("Message", box.transform(), message, 64, {880, 120}, TextAnchor::MiddleCenter, true), kTop, {0, -70},
      {880, 120});
  return box;
}

void buildDialogs(GameObject& panel, PlayerSelectionController& controller) {
  const Vec2 size{320, 130};
  engine::UiImage& sure = dialog(panel, "AreYouSurePanel", "Are you sure?");
  pin(label("Detail", sure.transform(), "Spend your coins on this soldier?", 40, {880, 70}), kCentre, {0, 30}, {880, 70});
  engine::Button& yes = button("YesBtn", sure.transform(), "YES", size, kGreenButton);
  // Centres at -190 and 190 with buttons 320 wide leave a gap of 60 between YES and NO.
  pin(yes, kBottom, {-190, 50}, size);
  bind(yes, &controller, &PlayerSelectionController::BuyNow);
  engine::Button& no = button("NoBtn", sure.transform(), "NO", size, kRedButton);
  pin(no, kBottom, {190, 50}, size);
  // NO ends in the same OK() as the other dialog's button, so that method has to serve both
  // dialogs.
  bindClose(no, &controller);
  // The controller must hold the dimmed panel and not the window; hiding just the window would
  // leave the dimming over the screen.
  controller.AreYouSurePanel = &sure.transform().parent()->gameObject();

  engine::UiImage& poor = dialog(panel, "NotEnoughPanel", "Not enough coins");
  pin(label("Detail", poor.transform(), "Win levels or collect the daily reward for more.", 40, {880, 70}), kCentre,
      {0, 30}, {880, 70});
  engine::Button& ok = button("OKBtn", poor.transform(), "OK", size, kBlueButton);
  pin(ok, kBottom, {0, 50}, size);
  bindClose(ok, &controller);
  controller.NotEnoughPanel = &poor.transform().parent()->gameObject();
}

// Builds the two ways out of the panel as well as the title and coins: BACK to the main menu panel
// and NEXT, at the bottom right, to the mode panel.
void buildTopBar(GameObject& panel, engine::Transform& canvas) {
  engine::Button& back = button("BackBtn", panel.transform(), "BACK", {260, 120}, kGreyButton);
  pin(back, kTopLeft, {40, -30}, {260, 120});
  // The listener refers to the panel object itself, which is the button's own parent.
  onTap(back, [&panel = panel] { switchPanels(panel, &MainMenuController::MainMenuPanel); });
  pin(label("Title", panel.transform(), "CHOOSE YOUR SOLDIER", 64, {1000, 110}, TextAnchor::MiddleCenter, true), kTop,
      {0, -35}, {1000, 110});
  engine::UiImage& box = engine::createImage("CoinsBox", panel.transform(), {360, 100}, kHudBack);
  pin(box, kTopRight, {-40, -40}, {360, 100});
  pin(label("CoinsCaption", box.transform(), "COINS", 34, {140, 100}, TextAnchor::MiddleLeft), kMidLeft, {24, 0},
      {140, 100});
  // The balance is read once, while the panel is built; later changes reach the label through the
  // menu's list below.
  engine::Text& coins = label("CoinsText", box.transform(), std::to_string(keys::TotalCash.get()), 52, {200, 100},
                              TextAnchor::MiddleRight, true);
  coins.setColor(kGold);
  pin(coins, kBottomRight, {-24, 0}, {200, 100});
  // On a canvas without the menu controller the label just keeps the balance it was built with.
  if (auto* menu = canvas.gameObject().getComponent<MainMenuController>()) menu->TotalCashTexts.emplace_back(&coins);

  engine::Button& next = button("NextBtn", panel.transform(), "NEXT", {380, 130}, kGreenButton);
  pin(next, kBottomRight, {-40, 50}, {380, 130});
  onTap(next, [&panel = panel] { switchPanels(panel, &MainMenuController::Modepenal); });
}

}  // namespace

// Loads the table, copies it into the controller's lists, then lets each builder add its objects
// and store references to them in the controller. `characters` is gone when this returns, so
// listeners must capture an index, as the list buttons do, and never an entry.
GameObject& buildCharacterPanel(engine::Transform& canvas) {
  const std::vector<CharacterInfo> characters = loadCharacters(charactersPath());
  GameObject& panel = ui::panel("Character", canvas, {0, 0, 0, 0});  // clear: the models show through
  auto& controller = panel.addComponent<PlayerSelectionController>();
  // One list per property, all in table order. Any new property must also be pushed once per
  // character, or the indices stop agreeing.
  for (const CharacterInfo& c : characters) {
    controller.PlayersName.push_back(c.name);
    controller.PlayersPrice.push_back(c.price);
    controller.Range.push_back(c.stats[kRangeStat]);
    controller.Damage.push_back(c.stats[kDamageStat]);
    controller.FireRate.push_back(c.stats[kFireRateStat]);
    controller.Scope.push_back(c.stats[kScopeStat]);
  }
  buildModels(characters, controller);
  buildTopBar(panel, canvas);
  buildList(panel, characters, controller);
  buildDetails(panel, controller);
  buildPurchase(panel, controller);
  buildDialogs(panel, controller);
  return panel;
}

}  // namespace game
