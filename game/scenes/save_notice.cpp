/*
 * Polls the preference store every frame and, on the first failure, builds a temporary canvas that
 * update later removes by the unscaled clock.
 */
#include "game/scenes/save_notice.h"

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

constexpr int kAboveEverything = 1000;  // over the HUD, panels and the loading overlay

}  // namespace

void SaveNotice::update() {
  if (canvas_ && engine::Time::unscaledTime() >= hideAt_) engine::GameObject::destroy(*canvas_);
  if (!told_ && engine::prefs().saving() == engine::PrefsSaving::Failing) show();
}

void SaveNotice::show() {
  // Never cleared again, so a store that keeps failing does not bring the notice back.
  told_ = true;
  hideAt_ = engine::Time::unscaledTime() + kShowSeconds;
  engine::Canvas& canvas = engine::createCanvas("SaveNotice", kAboveEverything);
  // The canvas needs this as well as the watcher, or a scene load within the five seconds would
  // cut the notice short.
  engine::Engine::current().keepAcrossLoads(canvas.gameObject());
  canvas_ = canvas.gameObject();
  engine::UiImage& strip = ui::window("Strip", canvas.transform(), {1100.0f, 90.0f}, {0.0f, 0.0f}, ui::kHudBack);
  strip.setRaycastTarget(false);  // taps go on to the buttons under it
  ui::pin(strip, ui::kTop, {0.0f, -30.0f}, {1100.0f, 90.0f});
  ui::label("Text", strip.transform(), kText, 40.0f, {1100.0f, 90.0f});
}

SaveNotice& createSaveNotice(engine::Engine& engine) {
  engine::GameObject& object = engine.createObject("SaveNoticeWatcher");
  engine.keepAcrossLoads(object);
  return object.addComponent<SaveNotice>();
}

}  // namespace game
