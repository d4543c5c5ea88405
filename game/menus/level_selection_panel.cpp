// The level selection panel's objects, layout and button wiring.
#include "game/menus/level_selection_panel.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/event_system.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/menus/episode_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/level_tables.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

using engine::Ref;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using namespace game::ui;

// The grid: ten columns by three rows of big square buttons fit a 16:9 screen and leave the
// bottom free for the play and advert buttons; wider screens only add room at the sides.
constexpr int kColumns = 10;
constexpr float kCell = 150.0f, kGap = 18.0f;
constexpr float kMarkEdge = 9.0f;

const Vec4 kPanelBack{0.04f, 0.06f, 0.1f, 1.0f};
const Vec4 kLevelButton{0.14f, 0.3f, 0.52f, 1.0f};
const Vec4 kLockCover{0.05f, 0.06f, 0.08f, 0.74f};
const Vec4 kDark{0.08f, 0.08f, 0.1f, 1.0f};

/// Swallows the taps of a locked level, so they never reach the level button under it.
class LockedLevelTaps : public engine::Component, public engine::PointerHandler {};

/// Writes the stored mode's title into its label at every opening of the panel.
class ModeTitleLabel : public engine::Component {
 public:
  Ref<engine::Text> title;
  void onEnable() override {
    if (title) title->setText(kModeTitles[static_cast<size_t>(EpisodeSelectionController::currentMode())]);
  }
};

/// A white picture of `size` pixels whose alpha is the share of each pixel inside `shape` (unit
/// square, y down), sampled 4 x 4 for a smooth edge.
std::shared_ptr<const engine::Image> picture(int size, const std::function<bool(float, float)>& shape) {
  auto img = engine::Image::make(size, size);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += shape((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size);
      uint8_t* px = &img->rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
    }
  return img;
}

bool insidePadlock(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.46f);
  const bool shackle = v <= 0.46f && r >= 0.15f && r <= 0.26f;
  const bool body = u >= 0.16f && u <= 0.84f && v >= 0.44f && v <= 0.94f;
  const bool keyhole = std::hypot(u - 0.5f, v - 0.63f) < 0.07f || (std::abs(u - 0.5f) < 0.03f && v > 0.63f && v < 0.8f);
  return shackle || (body && !keyhole);
}

bool insideCoin(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f);
  return r <= 0.48f && (r <= 0.36f || r >= 0.42f);  // a rim around the face
}

std::shared_ptr<const engine::Image> padlockPicture() {
  static const std::shared_ptr<const engine::Image> kPadlock = picture(64, insidePadlock);
  return kPadlock;
}

std::shared_ptr<const engine::Image> coinPicture() {
  static const std::shared_ptr<const engine::Image> kCoin = picture(64, insideCoin);
  return kCoin;
}

engine::UiImage& icon(const std::string& name, Transform& parent, std::shared_ptr<const engine::Image> pic, Vec2 size,
                      Vec4 colour) {
  engine::UiImage& img = engine::createImage(name, parent, size, colour);
  img.setSprite(engine::Sprite{std::move(pic)});
  img.setRaycastTarget(false);
  return img;
}

/// A strip along one side of its parent: anchored from `from` to `to`, `thickness` deep.
void edge(Transform& parent, Vec2 from, Vec2 to, Vec2 pivot, Vec2 sizeDelta) {
  engine::UiImage& strip = engine::createImage("Edge", parent, Vec2(0.0f), kGold);
  strip.setRaycastTarget(false);
  engine::RectTransform& r = rectOf(strip);
  r.setAnchors(from, to);
  r.setPivot(pivot);
  r.setAnchoredPosition(Vec2(0.0f));
  r.setSizeDelta(sizeDelta);
}

/// The selected highlight: a gold frame round the button, leaving its own tint visible.
void buildMark(Transform& level) {
  engine::RectTransform& mark = engine::createRect("Mark", level);
  mark.stretchToParent();
  Transform& t = mark.transform();
  edge(t, {0, 1}, {1, 1}, {0.5f, 1}, {0, kMarkEdge});
  edge(t, {0, 0}, {1, 0}, {0.5f, 0}, {0, kMarkEdge});
  edge(t, {0, 0}, {0, 1}, {0, 0.5f}, {kMarkEdge, 0});
  edge(t, {1, 0}, {1, 1}, {1, 0.5f}, {kMarkEdge, 0});
}

/// The lock overlay: a dark cover that takes the level's taps, a padlock, and (first child) the
/// ribbon of the next level to unlock.
void buildLock(Transform& level) {
  engine::UiImage& cover = backdrop("Lock", level, kLockCover);
  cover.gameObject().addComponent<LockedLevelTaps>();
  Transform& t = cover.transform();
  engine::UiImage& ribbon = engine::createImage("NextMarker", t, {kCell, 40}, kGold);
  ribbon.setRaycastTarget(false);
  pin(ribbon, kTop, {0, 0}, {kCell, 40});
  engine::Text& next = label("Text", ribbon.transform(), "NEXT", 28, {kCell, 40}, TextAnchor::MiddleCenter, true);
  next.setColor(kDark);
  pin(icon("Padlock", t, padlockPicture(), {50, 50}, kMuted), kBottomRight, {-10, 10}, {50, 50});
}

engine::GameObject& buildLevel(Transform& grid, EpisodeSelectionController& controller, int index) {
  engine::Button& b = engine::createButton("Level" + std::to_string(index + 1), grid, "", {kCell, kCell});
  b.gameObject().getComponent<engine::UiImage>()->setColor(kLevelButton);
  const int column = index % kColumns, row = index / kColumns;
  pin(b, kTopLeft, {column * (kCell + kGap), -row * (kCell + kGap)}, {kCell, kCell});
  buildMark(b.transform());
  label("Number", b.transform(), std::to_string(index + 1), 64, {kCell, kCell}, TextAnchor::MiddleCenter, true);
  buildLock(b.transform());
  b.onClick().addListener([panel = Ref<EpisodeSelectionController>(controller), index] {
    if (panel) panel->EpisodeSelect(index);
  });
  return b.gameObject();
}

void buildGrid(Transform& panel, EpisodeSelectionController& controller) {
  const int rows = (kLevelsPerMode + kColumns - 1) / kColumns;
  const Vec2 size{kColumns * kCell + (kColumns - 1) * kGap, rows * kCell + (rows - 1) * kGap};
  engine::RectTransform& grid = engine::createRect("LevelGrid", panel, size);
  grid.place(kCentre, {0, 10}, size);
  for (int i = 0; i < kLevelsPerMode; ++i) controller.Levels.emplace_back(&buildLevel(grid.transform(), controller, i));
}

void clickEffect() {
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
}

engine::Text& buildTopBar(Transform& panel, EpisodeSelectionController& controller) {
  engine::RectTransform& bar = engine::createRect("cf_Canvas", panel);
  bar.stretchToParent();
  Transform& t = bar.transform();
  controller.cf_Canvas = &bar.gameObject();

  engine::Button& back = button("BackBtn", t, "BACK", {260, 120}, kGreyButton);
  pin(back, kTopLeft, {40, -36}, {260, 120});
  back.onClick().addListener([] {
    clickEffect();
    if (MainMenuController::instance) MainMenuController::instance->BackBtnAction();
  });

  engine::Text& title = label("ModeTitle", t, kModeTitles[0], 72, {1000, 90}, TextAnchor::MiddleCenter, true);
  pin(title, kTop, {0, -40}, {1000, 90});
  bar.gameObject().addComponent<ModeTitleLabel>().title = &title;
  engine::Text& hint = label("Subtitle", t, "SELECT A LEVEL", 36, {1000, 50});
  hint.setColor(kMuted);
  pin(hint, kTop, {0, -132}, {1000, 50});

  engine::UiImage& coins = engine::createImage("CoinBar", t, {340, 100}, kHudBack);
  coins.setRaycastTarget(false);
  pin(coins, kTopRight, {-40, -46}, {340, 100});
  pin(icon("CoinIcon", coins.transform(), coinPicture(), {64, 64}, kGold), {0, 0.5f}, {20, 0}, {64, 64});
  engine::Text& cash = label("CoinText", coins.transform(), std::to_string(keys::TotalCash.get()), 52, {230, 90},
                             TextAnchor::MiddleRight, true);
  cash.setColor(kGold);
  pin(cash, {1, 0.5f}, {-24, 0}, {230, 90});
  return cash;
}

engine::Button& buildPlayButton(Transform& panel, EpisodeSelectionController& controller) {
  engine::Button& play = button("NextPlayButton", panel, "PLAY", {460, 150}, kGreenButton);
  pin(play, kBottomRight, {-40, 36}, {460, 150});
  play.onClick().addListener([levels = Ref<EpisodeSelectionController>(controller)] {
    clickEffect();
    if (levels) levels->NextButton();
  });
  controller.NextPlayButton = &play;
  return play;
}

/// The rewarded advert that opens the next level. Both ways the ad service pays (its reward action,
/// or the latest reward manager) end in this button's own RewardManager: a press makes it the
/// latest, so another panel's reward manager never pays in its place.
void buildNextLevelAdButton(Transform& panel, EpisodeSelectionController& controller) {
  engine::Button& b = button("NextLevelAdBtn", panel, "", {620, 150}, kBlueButton);
  pin(b, kBottomLeft, {40, 36}, {620, 150});
  Transform& t = b.transform();
  pin(label("Caption", t, "OPEN NEXT LEVEL", 50, {600, 70}, TextAnchor::MiddleCenter, true), kCentre, {0, 18},
      {600, 70});
  engine::Text& sub = label("AdHint", t, "WATCH AN AD", 32, {600, 44});
  sub.setColor(kMuted);
  pin(sub, kCentre, {0, -38}, {600, 44});

  auto& reward = b.gameObject().addComponent<RewardManager>();
  reward._ID = 2;
  auto& ads = b.gameObject().addComponent<RewaredAdsEvents>();
  ads.onRewardedAdsDisplayed.push_back([pay = Ref<RewardManager>(reward)] {
    if (pay) pay->OnEndRewardedAds();
  });
  b.onClick().addListener([pay = Ref<RewardManager>(reward), events = Ref<RewaredAdsEvents>(ads)] {
    clickEffect();
    if (pay) RewardManager::Instance = pay;
    if (events) events->ShowRewaredAd();
  });
  controller.nextLevelAdButton = &b.gameObject();
}

void buildLoadingOverlay(Transform& panel, EpisodeSelectionController& controller) {
  engine::UiImage& overlay = backdrop("NextBtnLoading", panel, {0.02f, 0.03f, 0.05f, 1.0f});
  pin(label("Text", overlay.transform(), "LOADING...", 72, {900, 100}, TextAnchor::MiddleCenter, true), kCentre,
      {0, 0}, {900, 100});
  overlay.gameObject().setActive(false);
  controller.NextBtnLoading = &overlay.gameObject();
}

void wireMenu(engine::GameObject& canvasObject, engine::GameObject& panel, engine::Button& play, engine::Text& cash) {
  MainMenuController* menu = canvasObject.getComponent<MainMenuController>();
  if (!menu) return;
  menu->LevelSelectionPanel = &panel;
  menu->LevelSelectionNextButton = &play.gameObject();
  menu->TotalCashTexts.emplace_back(&cash);
}

}  // namespace

engine::GameObject& buildLevelSelectionPanel(Transform& canvas) {
  engine::GameObject& p = panel("LevelSelectionPanel", canvas, kPanelBack);
  auto& controller = p.addComponent<EpisodeSelectionController>();
  Transform& t = p.transform();
  engine::Text& cash = buildTopBar(t, controller);
  buildGrid(t, controller);
  buildNextLevelAdButton(t, controller);
  engine::Button& play = buildPlayButton(t, controller);
  buildLoadingOverlay(t, controller);
  wireMenu(canvas.gameObject(), p, play, cash);
  return p;
}

}  // namespace game
