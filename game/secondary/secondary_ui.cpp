// The shared pieces of the secondary screens.
#include "game/secondary/secondary_ui.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/saved_keys.h"
#include "game/scenes/scene_ui.h"

namespace game {

void CoinsText::refresh() {
  if (auto* text = gameObject().getComponent<engine::Text>()) text->setText(std::to_string(keys::Coins.get()));
}

namespace secondary_ui {

using namespace game::ui;

void onTap(engine::Button& button, std::function<void()> action) { button.onClick().addListener(std::move(action)); }

void onTapWithClick(engine::Button& button, std::function<void()> action) {
  onTap(button, [action = std::move(action)] {
    MainMenuSound::playSceneClick();
    action();
  });
}

engine::GameObject& lockMark(engine::Button& button, const std::string& caption) {
  engine::UiImage& lock = engine::createImage("Lock", button.transform(), {100, 100}, {0.02f, 0.03f, 0.05f, 0.6f});
  rectOf(lock).stretchToParent();  // a raycast target over the whole button: it takes the taps
  // Along the bottom edge, so the button's own caption stays readable under the dimming.
  engine::Text& text = label("LockText", lock.transform(), caption, 26, {200, 40}, engine::TextAnchor::MiddleCenter, true);
  text.setColor(kGold);
  pin(text, kBottom, {0, 6}, {200, 40});
  return lock.gameObject();
}

CoinsText& coinsLabel(engine::Transform& parent) {
  engine::UiImage& box = window("CoinsBox", parent, {340, 110}, {0, 0}, kHudBack);
  pin(box, kTopRight, {-40, -35}, {340, 110});
  box.setRaycastTarget(false);
  engine::Text& caption = label("CoinsCaption", box.transform(), "COINS", 34, {140, 110}, engine::TextAnchor::MiddleLeft);
  caption.setColor(kMuted);
  pin(caption, {0.0f, 0.5f}, {24, 0}, {140, 110});
  engine::Text& value = label("Coins", box.transform(), "0", 48, {180, 110}, engine::TextAnchor::MiddleRight, true);
  value.setColor(kGold);
  pin(value, {1.0f, 0.5f}, {-24, 0}, {180, 110});
  return value.gameObject().addComponent<CoinsText>();
}

engine::Button& backButton(engine::Transform& parent) {
  engine::Button& back = button("BackButton", parent, "BACK", {260, 120}, kGreyButton);
  pin(back, kTopLeft, {40, -30}, {260, 120});
  return back;
}

void title(engine::Transform& parent, const std::string& text) {
  // Narrow enough to clear BACK and the coin counter on a 16:9 screen with a notch.
  pin(label("Title", parent, text, 64, {760, 110}, engine::TextAnchor::MiddleCenter, true), kTop, {0, -35},
      {760, 110});
}

}  // namespace secondary_ui
}  // namespace game
