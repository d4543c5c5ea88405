// The level loading screen's objects. Depends on engine/ui, the controller and the start-up art.
#include "game/scenes/loading_screen_ui.h"

#include "engine/ui/ui_builders.h"
#include "game/core/loading_level_controller.h"
#include "game/scenes/scene_ui.h"
#include "game/scenes/start_scenes.h"

namespace game {

namespace {

using namespace game::ui;

const Vec2 kBarSize{1100, 34};
const Vec2 kContinueSize{560, 130};

/// A bar that shows a value and cannot be dragged: no handle, not interactable.
engine::Slider& progressBar(engine::Transform& parent) {
  // The bar is an ordinary slider with its handle hidden, so the track and the fill are what is
  // left to see.
  engine::Slider& bar = engine::createSlider("LoadingSlider", parent, kBarSize);
  bar.setInteractable(false);
  // The child names have to match the hierarchy createSlider makes, since each find result is used
  // directly.
  bar.transform().find("Handle Slide Area")->gameObject().setActive(false);
  bar.transform().find("Background")->gameObject().getComponent<engine::UiImage>()->setColor({1, 1, 1, 0.15f});
  bar.transform().find("Fill Area")->find("Fill")->gameObject().getComponent<engine::UiImage>()->setColor(kGold);
  // Empties the bar without running its change listeners.
  bar.setValueWithoutNotify(0.0f);
  return bar;
}

}  // namespace

engine::GameObject& buildLevelLoadingScreen(engine::Transform& canvas) {
  engine::RectTransform& root = engine::createRect("LevelLoadingScreen", canvas);
  root.stretchToParent();
  // Added before its targets exist; the three assignments at the end of this function connect it
  // to the image, the button and the bar.
  auto& controller = root.gameObject().addComponent<LoadingLevelController>();

  engine::GameObject& image = panel("LoadingImage", root.transform(), kStartBackdrop);
  engine::Transform& t = image.transform();
  buildTitleArt(t, {0, 120});
  engine::Text& line = label("LoadingText", t, "LOADING...", 48, {900, 70}, engine::TextAnchor::MiddleCenter, true);
  pin(line, kBottom, {0, 300}, {900, 70});
  engine::Slider& bar = progressBar(t);
  pin(bar, kBottom, {0, 240}, kBarSize);
  engine::Button& next = button("TabToContinueBtn", t, "TAP TO CONTINUE", kContinueSize, kGreenButton);
  pin(next, kBottom, {0, 60}, kContinueSize);

  controller.LoadingImage = image;
  controller.TabToContinueBtn = next.gameObject();
  controller.LoadingSlider = bar;
  return root.gameObject();
}

}  // namespace game
