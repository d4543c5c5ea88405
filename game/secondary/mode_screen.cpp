// The secondary mode screen: the four cards, their progress and the second canvas.
#include "game/secondary/mode_screen.h"

#include <array>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_modes.h"
#include "game/scenes/scene_ui.h"
#include "game/secondary/secondary_ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using namespace game::ui;

// Builds the mode panel, its four cards and a separate hint canvas, and gives ModeSelection the
// references it drives. Each card's number ties everything together: it picks the title, the slot
// for the progress bar and label, and the value passed to SelectMode on a tap. The bars are
// created empty and the hint canvas hidden, because ModeSelection animates and shows them when its
// panel opens.
const Vec2 kCard{400, 520};
constexpr float kCardStep = 430;
const Vec4 kCardColour{0.12f, 0.15f, 0.2f, 0.96f};

std::string modeTitle(int mode) {
  // The train mode takes its own title here, so kModeTitles is read only for modes 0 to 2.
  return mode == ModeSelection::kTrainMode ? std::string("TRAIN MISSION") : std::string(kModeTitles[mode]);
}

void progressBar(engine::Button& card, ModeSelection& modes, int mode) {
  engine::UiImage& back = engine::createImage("ProgressBar", card.transform(), {340, 30}, kHudBack);
  pin(back, kTop, {0, -210}, {340, 30});
  // The whole card is the button, so the images laid over it must not catch its taps.
  back.setRaycastTarget(false);
  engine::UiImage& fill = engine::createImage("Progress", back.transform(), {340, 30}, kGold);
  rectOf(fill).stretchToParent();
  fill.setRaycastTarget(false);
  fill.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.0f);
  Text& percent = label("ProgressText", card.transform(), "00%", 44, {340, 60}, TextAnchor::MiddleCenter, true);
  pin(percent, kTop, {0, -255}, {340, 60});
  // ModeSelection::onEnable reads both arrays by mode number, so the bar and its label must share
  // that slot.
  modes.ModesImageProgress[static_cast<size_t>(mode)] = &fill;
  modes.ModesTextProgress[static_cast<size_t>(mode)] = &percent;
}

void modeCard(GameObject& panel, ModeSelection& modes, int mode) {
  engine::Button& card = button("Mode" + std::to_string(mode + 1), panel.transform(), "", kCard, kCardColour);
  // Subtracting 1.5 centres four cards: mode 0 sits at x -645 and mode 3 at x 645, with a gap of
  // 30 between cards 400 wide.
  pin(card, kCentre, {(static_cast<float>(mode) - 1.5f) * kCardStep, -30}, kCard);
  Text& name = label("Title", card.transform(), modeTitle(mode), 46, {360, 130}, TextAnchor::MiddleCenter, true);
  pin(name, kTop, {0, -40}, {360, 130});
  progressBar(card, modes, mode);
  engine::UiImage& play = engine::createImage("PlayStrip", card.transform(), {340, 130}, kGreenButton);
  pin(play, kBottom, {0, 24}, {340, 130});
  play.setRaycastTarget(false);
  rectOf(label("Text", play.transform(), "PLAY", 56, {340, 130}, TextAnchor::MiddleCenter, true)).stretchToParent();
  secondary_ui::onTapWithClick(card, [m = Ref<ModeSelection>(&modes), mode] { m->SelectMode(mode); });
}

GameObject& buildSecondCanvas() {
  engine::Canvas& canvas = safeCanvas("cf_Canvas", 1);
  Text& hint = label("Hint", canvas.transform(), "PICK A MODE, THEN A LEVEL", 34, {1600, 60});
  hint.setColor(kMuted);
  pin(hint, kBottom, {0, 24}, {1600, 60});
  // Starts hidden; ModeSelection's onEnable and onDisable then keep it in step with the panel.
  canvas.gameObject().setActive(false);
  return canvas.gameObject();
}

}  // namespace

ModeSelection& buildModeScreen(engine::Transform& canvas) {
  GameObject& p = panel("ModeSelection", canvas, {0.02f, 0.04f, 0.08f, 0.92f});
  ModeSelection& modes = p.addComponent<ModeSelection>();
  secondary_ui::title(p.transform(), "SELECT MODE");
  secondary_ui::onTapWithClick(secondary_ui::backButton(p.transform()),
                               [m = Ref<ModeSelection>(&modes)] { m->BackButton(); });
  for (int m = 0; m < ModeSelection::kModes; ++m) modeCard(p, modes, m);
  modes.cf_Canvas = &buildSecondCanvas();
  return modes;
}

}  // namespace game
