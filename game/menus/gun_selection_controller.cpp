// The gun shop: what the panel shows for the gun on show, buying and advert unlocks, the bar fills.
#include "game/core/scene_objects.h"
#include "game/menus/gun_selection_controller.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"

namespace game {
namespace {

// The price tag is the price label's parent.
void showParentOf(const engine::Ref<engine::Text>& label, bool on) {
  // Does nothing when the label or its parent is missing, so a shop built without a price tag
  // still works.
  if (label && label->transform().parent()) label->transform().parent()->gameObject().setActive(on);
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

// The whole percentage a bar shows; the small margin keeps 0.29 * 100 from reading 28.
std::string percentOf(const engine::Ref<engine::UiImage>& bar) {
  // A missing bar reads as 0%. The cast drops the fraction, so a fill of 0.456 shows 45%.
  const float fill = bar ? bar->fillAmount() : 0.0f;
  return std::to_string(static_cast<int>(fill * 100.0f + 1e-3f)) + "%";
}

}  // namespace

void GunSelectionController::start() { instance = this; }

void GunSelectionController::onEnable() {
  instance = this;
  // Gun 0 is marked owned on each opening and before any gun is shown, so the fallback below lands
  // on a gun that can be selected.
  keys::GunUnlocked.set(0, 1);
  if (gunCount() == 0) {
    engine::logWarning("GunSelectionController: the shop has no guns");
    return;
  }
  int gun = keys::SelectedGun.get();
  if (gun < 0 || gun >= gunCount()) {
    engine::logWarning("PREFS: saved SelectedGun {} is outside 0..{}; showing gun 0", gun, gunCount() - 1);
    gun = 0;
  }
  showBars(gun);
  show(rwdgunsbtn, false);
  showParentOf(GunPriceText, false);
  for (const auto& model : Guns) show(model, false);
  showContainer();  // the display comes back with the panel, whichever button opened it
  GunsBtn(gun);
}

int GunSelectionController::gunCount() const {
  // The shortest table sets the limit: 8 models with 7 prices give 7, so indexes 0 to 6 are valid
  // in every table counted here. GunsBtns is left out, which is why showModelAndHighlight checks
  // its size separately.
  size_t n = std::min({Guns.size(), GunsName.size(), GunsPrice.size()});
  for (const auto* table : {&Range, &Damage, &FireRate, &Scope, &AmmoRate}) n = std::min(n, table->size());
  return static_cast<int>(n);
}

bool GunSelectionController::owned(int index) const { return keys::GunUnlocked.get(index) == 1; }

void GunSelectionController::GunsBtn(int index) {
  if (index < 0 || index >= gunCount()) {
    engine::logWarning("GunSelectionController: no gun {} in the shop", index);
    return;
  }
  keys::SelectedGun.set(index);
  // BuyNow and the reward methods take no index and act on this value, so it changes only after
  // the index has passed the range check.
  pointer = index;
  showModelAndHighlight(index);
  setText(GunNameText, GunsName[static_cast<size_t>(index)]);
  showBars(index);
  if (owned(index)) {
    showAsOwned();
    keys::ShowGun.set(index);
  } else {
    showAsLocked(index);
  }
}

void GunSelectionController::showModelAndHighlight(int index) {
  // Everything is switched off first, so the previous gun need not be known and a repeated tap on
  // the same gun gives the same result.
  for (const auto& model : Guns) show(model, false);
  for (const auto& button : GunsBtns)
    if (button && button->transform().childCount() > 0) button->transform().child(0).gameObject().setActive(false);
  const size_t i = static_cast<size_t>(index);
  show(Guns[i], true);
  if (i < GunsBtns.size() && GunsBtns[i] && GunsBtns[i]->transform().childCount() > 0)
    GunsBtns[i]->transform().child(0).gameObject().setActive(true);
}

void GunSelectionController::showBars(int index) {
  // Animations left running would keep writing the old gun's values to the same five images, so
  // they stop before new ones start.
  for (engine::TaskId id : barAnimations_) stopCoroutine(id);
  barAnimations_.clear();
  const size_t i = static_cast<size_t>(index);
  const std::pair<engine::Ref<engine::UiImage>, float> bars[] = {
      {RangeSlider, Range[i]}, {DamageSlider, Damage[i]}, {FireRateSlider, FireRate[i]},
      {ScopeSlider, Scope[i]}, {AmmoRateImage, AmmoRate[i]}};
  // Ratings run from 0 to 100 and fills from 0 to 1: a rating of 80 becomes a target of 0.8.
  for (const auto& [bar, rating] : bars)
    barAnimations_.push_back(startCoroutine(SmoothSpecificationValueChange(bar, rating / 100.0f)));
}

void GunSelectionController::showAsOwned() {
  show(BuyBtn, false);
  show(rwdgunsbtn, false);
  show(SelectBtn, true);
  showParentOf(GunPriceText, false);
}

void GunSelectionController::showAsLocked(int index) {
  show(SelectBtn, false);
  show(BuyBtn, true);
  show(rwdgunsbtn, true);
  showParentOf(GunPriceText, true);
  setText(GunPriceText, std::to_string(GunsPrice[static_cast<size_t>(index)]));
}

void GunSelectionController::BuyNow() {
  showContainer();
  // Also covers an empty shop, where `pointer` is still 0 and gunCount() is 0.
  if (pointer >= gunCount()) return;
  if (owned(pointer)) return;  // an owned gun is never paid for twice
  const int price = GunsPrice[static_cast<size_t>(pointer)];
  const int cash = keys::TotalCash.get();
  // Cash equal to the price is enough: 500 coins buy a 500-coin gun and leave 0, while 499 change
  // nothing.
  if (cash < price) return;
  keys::GunUnlocked.set(pointer, 1);
  keys::TotalCash.set(cash - price);
  // Runs after the new balance is stored, so labels drawn from the saved value show what is left.
  if (MainMenuController::instance) MainMenuController::instance->UpdateCashTexts();
  showAsOwned();
  keys::SelectedGun.set(pointer);
}

void GunSelectionController::Rewardeguns() {
  showContainer();
  keys::GunUnlocked.set(pointer, 1);
  showAsOwned();
  keys::SelectedGun.set(pointer);
}

void GunSelectionController::OK() { showContainer(); }

void GunSelectionController::GunUnlockedCongratulations() {
  showAsOwned();
  keys::SelectedGun.set(pointer);
}

// All parts end up sharing the one material. Missing parts and parts without a renderer are
// skipped, such as a "Model" whose gun had no mesh.
void GunSelectionController::PaintGun(const std::shared_ptr<engine::Material>& NewMat) {
  for (const auto& part : PainPArts)
    if (part)
      if (auto* renderer = part->getComponent<engine::MeshRenderer>()) renderer->setMaterial(NewMat);
}

// The container is reached through the first model's parent, so all models must hang under the
// same object. With no first model nothing happens.
void GunSelectionController::showContainer() {
  if (Guns.empty() || !Guns.front()) return;
  if (engine::Transform* container = Guns.front()->transform().parent()) container->gameObject().setActive(true);
}

// The labels read the bars' current fill, not the ratings, so the numbers count up together with
// the bars.
void GunSelectionController::refreshLabels() {
  setText(Rangetext, percentOf(RangeSlider));
  setText(DamageValue, percentOf(DamageSlider));
  setText(Firerate, percentOf(FireRateSlider));
  setText(Mobility, percentOf(ScopeSlider));
  setText(Ammo, percentOf(AmmoRateImage));
}

// A target of 0.8 takes about 0.8 seconds, so lower ratings finish sooner. A target of 0 skips the
// loop and is set at once. `img` is taken by value because the coroutine outlives the call that
// started it.
engine::Task GunSelectionController::SmoothSpecificationValueChange(engine::Ref<engine::UiImage> img, float value) {
  float i = 0.0f;
  while (i < value) {
    if (img) img->setFillAmount(i);
    refreshLabels();
    co_await engine::nextFrame();
    i += engine::Time::deltaTime();
  }
  // The loop writes `i` only while it is below the target, so the exact value has to be set here.
  if (img) img->setFillAmount(value);
  // The last bar to finish would otherwise leave its label one frame's step short of its value.
  refreshLabels();
}

}  // namespace game
