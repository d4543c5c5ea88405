// The mode panel's cards, locks, progress bars and onward taps.
#include "game/menus/mode_panel.h"

#include <string>

#include "game/core/game_modes.h"
#include "game/menus/chapter_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/map_pictures.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using namespace game::ui;

const Vec2 kCard{400, 600};
// Cards are 400 wide, so a step of 430 leaves a gap of 30 between neighbours.
constexpr float kCardStep = 430;
const Vec2 kPicture{360, 240};
const Vec4 kCardColour{0.12f, 0.15f, 0.2f, 0.96f};

using ControllerRef = engine::Ref<ChapterSelectionController>;

// The card's tap: the pick, then on to the gun shop with its gun display.
void pickMode(GameObject& panel, const ControllerRef& controller, int mode) {
  // The pick goes to the controller before the gun shop opens. Without a menu controller the panel
  // still closes, but nothing opens in its place.
  if (controller) controller->ModeBtnAction(mode);
  panel.setActive(false);
  if (MainMenuController* menu = MainMenuController::instance.get()) {
    menu->Mode_to_GunSelection();
    // Mode_to_GunSelection shows just the shop panel, so its gun display has to be switched on
    // here.
    if (menu->guns) menu->guns->setActive(true);
  }
}

GameObject& lockOverlay(engine::Button& card, int mode) {
  engine::UiImage& lock = engine::createImage("Lock", card.transform(), kCard, {0.02f, 0.03f, 0.05f, 0.7f});
  rectOf(lock).stretchToParent();  // a raycast target over the whole card: it takes the taps
  // Over the picture, so the dimmed title below still names the mode.
  pin(label("LockText", lock.transform(), "LOCKED", 64, {360, 90}, TextAnchor::MiddleCenter, true), kTop, {0, -70},
      {360, 90});
  // Names the mode before this one as the one to finish, so `mode` must be at least 1; 0 would
  // read in front of the title table.
  engine::Text& hint = label("LockHint", lock.transform(), std::string("FINISH ") + kModeTitles[mode - 1], 32,
                             {380, 60});
  hint.setColor(kWhite);
  pin(hint, kTop, {0, -165}, {380, 60});
  return lock.gameObject();
}

void progressBar(engine::Button& card, ChapterSelectionController& controller, int mode) {
  engine::UiImage& back = engine::createImage("ProgressBar", card.transform(), {kPicture.x, 30}, kHudBack);
  pin(back, kTop, {0, -350}, {kPicture.x, 30});
  back.setRaycastTarget(false);
  engine::UiImage& fill = engine::createImage("Progress", back.transform(), {kPicture.x, 30}, kGold);
  rectOf(fill).stretchToParent();
  fill.setRaycastTarget(false);
  // Starts empty, matching the "00%" text, until the controller sets a real share through the
  // references stored below.
  fill.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  engine::Text& percent = label("ProgressText", card.transform(), "00%", 44, {kPicture.x, 56}, TextAnchor::MiddleCenter, true);
  pin(percent, kTop, {0, -388}, {kPicture.x, 56});
  controller.ChapterImageProgress[static_cast<size_t>(mode)] = &fill;
  controller.ChapterTextProgress[static_cast<size_t>(mode)] = &percent;
}

// Parts are stacked by fixed offsets from the card's top: picture 20 to 260, title 272 to 336, bar
// 350 to 380, percentage 388 to 444. The play strip is pinned to the bottom and covers 470 to 580
// of the 600, so changing one height means moving its neighbours.
engine::Button& modeCard(GameObject& panel, ChapterSelectionController& controller, int mode) {
  engine::Button& card = button("ModeCard" + std::to_string(mode + 1), panel.transform(), "", kCard, kCardColour);
  // Centres the row of four: modes 0 to 3 land at -645, -215, 215 and 645.
  pin(card, kCentre, {(static_cast<float>(mode) - 1.5f) * kCardStep, -40}, kCard);
  engine::UiImage& picture = engine::createImage("Picture", card.transform(), kPicture);
  // Painted at 360 by 240 pixels, the same numbers as kPicture; change both together or the map is
  // stretched.
  picture.setSprite({mapPicture(loadMapLayout(mapLayoutPath(mode), kModeTitles[mode]), 360, 240), {}});
  picture.setRaycastTarget(false);
  pin(picture, kTop, {0, -20}, kPicture);
  pin(label("Title", card.transform(), kModeTitles[mode], 46, {kPicture.x, 64}, TextAnchor::MiddleCenter, true), kTop,
      {0, -272}, {kPicture.x, 64});
  progressBar(card, controller, mode);
  engine::UiImage& play = engine::createImage("PlayStrip", card.transform(), {kPicture.x, 110}, kGreenButton);
  pin(play, kBottom, {0, 20}, {kPicture.x, 110});
  // The strip merely looks like a button: the whole card is the button, and its pictures are no
  // raycast targets so that taps land on the card.
  play.setRaycastTarget(false);
  rectOf(label("Text", play.transform(), "PLAY", 56, {kPicture.x, 110}, TextAnchor::MiddleCenter, true)).stretchToParent();
  // The panel is captured by plain reference, which holds because the card is its child; the
  // controller goes through a Ref that pickMode tests first. `mode` is copied, so each card keeps
  // its own number.
  card.onClick().addListener([&panel, c = ControllerRef(&controller), mode] { pickMode(panel, c, mode); });
  return card;
}

/// Modes 2-4 start closed: the overlay shows and the card takes no tap until the controller opens it.
void lockCard(engine::Button& card, int mode, engine::Ref<GameObject>& lockField, engine::Ref<GameObject>& buttonField) {
  // Both fields are references to the controller's members, so these assignments wire the
  // controller directly.
  lockField = &lockOverlay(card, mode);
  buttonField = &card.gameObject();
  // Opening a mode therefore takes two steps, hiding the overlay and making the card interactable
  // again.
  card.setInteractable(false);
}

void buildTopBar(GameObject& panel) {
  engine::Button& back = button("BackBtn", panel.transform(), "BACK", {260, 120}, kGreyButton);
  pin(back, kTopLeft, {40, -30}, {260, 120});
  back.onClick().addListener([&panel] {
    // The panel closes itself first, since the "ModeBack" command shows the character screen
    // without hiding this one.
    panel.setActive(false);
    if (MainMenuController* menu = MainMenuController::instance.get()) {
      menu->ClickEffect();
      menu->MainMenuBtnAction("ModeBack");
    }
  });
  pin(label("Title", panel.transform(), "SELECT MODE", 64, {1000, 110}, TextAnchor::MiddleCenter, true), kTop, {0, -35},
      {1000, 110});
}

// This canvas is not built under the panel, so hiding the panel does not hide it. It starts
// inactive and is handed to the controller through cf_Canvas.
GameObject& buildSecondCanvas() {
  engine::Canvas& canvas = safeCanvas("cf_Canvas", 1);
  engine::Text& hint = label("Hint", canvas.transform(), "EVERY MODE IS A MAP OF 30 LEVELS: FINISH ONE TO OPEN THE NEXT",
                             34, {1600, 60});
  hint.setColor(kMuted);
  pin(hint, kBottom, {0, 24}, {1600, 60});
  canvas.gameObject().setActive(false);
  return canvas.gameObject();
}

}  // namespace

GameObject& buildModePanel(engine::Transform& canvas) {
  GameObject& panel = ui::panel("Modepenal", canvas, {0.02f, 0.04f, 0.08f, 0.92f});
  auto& controller = panel.addComponent<ChapterSelectionController>();
  buildTopBar(panel);
  std::array<engine::Button*, kModeCount> cards{};
  for (int m = 0; m < kModeCount; ++m) cards[static_cast<size_t>(m)] = &modeCard(panel, controller, m);
  // Locks are added after the cards are complete, which puts each overlay above its card's other
  // children. Mode 0 gets none and is open from the start. The fixed indices need kModeCount to be
  // at least 4.
  lockCard(*cards[1], 1, controller.ModeTwoLock, controller.ModeTwoBtn);
  lockCard(*cards[2], 2, controller.ModeThreeLock, controller.ModeThreeBtn);
  lockCard(*cards[3], 3, controller.ModeFourLock, controller.ModeFourBtn);
  controller.cf_Canvas = &buildSecondCanvas();
  return panel;
}

}  // namespace game
