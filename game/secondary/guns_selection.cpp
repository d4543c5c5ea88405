// The secondary gun shop: showing a gun, browsing with wrap-around, buying and the gameplay choice.
#include "game/secondary/guns_selection.h"

#include <string>

#include "engine/core/log.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_objects.h"

namespace game {
namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

void showText(const engine::Ref<engine::Text>& label, bool on) {
  if (label) label->gameObject().setActive(on);
}

// The whole percentage a bar shows; the small margin keeps 0.29 * 100 from reading 28.
std::string percentOf(float fill) { return std::to_string(static_cast<int>(fill * 100.0f + 1e-3f)) + "%"; }

}  // namespace

void GunsSelection::onEnable() {
  Instance = this;
  showGun();
}

int GunsSelection::gunCount() const { return static_cast<int>(gunData.size()); }

GunsData* GunsSelection::gunOnShow() const {
  if (gunData.empty()) return nullptr;
  return gunData[static_cast<size_t>(guardIndex(currentGun, gunData.size(), "currentGun"))].get();
}

void GunsSelection::showGun() {
  if (gunData.empty()) return;
  // currentGun outlives the scene; a shop with fewer guns than the last one shows its nearest gun.
  currentGun = guardIndex(currentGun, gunData.size(), "currentGun");
  const GunsData* gun = gunOnShow();
  if (!gun) return;
  showModel(*gun);
  showLockMarks();
  startBars(*gun);
  setText(GunName, gun->Name);
  showOwned(!gun->locked, *gun);
}

void GunsSelection::removeModel() {
  if (!GunsSpawnModel) return;
  // Hidden at once so a redraw in the same frame never shows two models.
  GunsSpawnModel->setActive(false);
  engine::GameObject::destroy(*GunsSpawnModel);
  GunsSpawnModel = nullptr;
}

void GunsSelection::showModel(const GunsData& gun) {
  removeModel();
  const size_t index = static_cast<size_t>(currentGun);
  if (index >= GunsSpawnPoint.size() || !GunsSpawnPoint[index] || !gun.SelectionModel) return;
  engine::Transform& point = *GunsSpawnPoint[index];
  GunsSpawnModel = &engine::instantiate(gun.SelectionModel, point.position(), point.rotation(), &point);
}

void GunsSelection::showLockMarks() {
  for (size_t i = 0; i < GunButtons.size() && i < gunData.size(); ++i) {
    if (!GunButtons[i] || !gunData[i]) continue;
    if (engine::Transform* lock = GunButtons[i]->transform().find("Lock")) lock->gameObject().setActive(gunData[i]->locked);
  }
}

void GunsSelection::startBars(const GunsData& gun) {
  // Bars still filling toward the previous gun would end on its values.
  for (engine::TaskId id : barAnimations_) stopCoroutine(id);
  barAnimations_ = {
      startCoroutine(fillBar(DamageImage, DamageValueText, gun.Damage / 100.0f)),
      startCoroutine(fillBar(FireRateImage, FireRateText, gun.FireRate / 100.0f)),
      startCoroutine(fillBar(MobilityImage, MobilityText, gun.Mobility / 100.0f)),
      startCoroutine(fillBar(RangeImage, RangeText, gun.Range / 100.0f)),
      startCoroutine(fillBar(AmmoImage, AmmoText, gun.Ammo / 100.0f)),
  };
}

engine::Task GunsSelection::fillBar(engine::Ref<engine::UiImage> bar, engine::Ref<engine::Text> label, float value) {
  for (float fill = 0.0f; fill < value; fill += engine::Time::deltaTime()) {
    if (bar) bar->setFillAmount(fill);
    setText(label, percentOf(fill));
    co_await engine::nextFrame();
  }
  if (bar) bar->setFillAmount(value);
  setText(label, percentOf(value));
}

void GunsSelection::showOwned(bool owned, const GunsData& gun) {
  show(SelectButton, owned);
  show(BuyButton, !owned);
  show(rwdgunbtn, !owned);
  showText(GunsPrice, !owned);
  showText(PriceText, !owned);
  if (!owned) setText(GunsPrice, std::to_string(gun.Price));
}

void GunsSelection::onClickNext() {
  if (gunData.empty()) return;
  removeModel();
  BtnSound();
  currentGun = (currentGun + 1) % gunCount();
  showGun();
}

void GunsSelection::onClickPrev() {
  if (gunData.empty()) return;
  removeModel();
  BtnSound();
  currentGun = (currentGun + gunCount() - 1) % gunCount();
  showGun();
}

void GunsSelection::SelectGuns(int num) {
  if (num < 0 || num >= gunCount()) {
    engine::logWarning("SHOP: there is no gun {}; the gun on show stays", num);
    return;
  }
  removeModel();
  currentGun = num;
  showGun();
}

void GunsSelection::BuyGuns() {
  GunsData* gun = gunOnShow();
  if (!gun) return;
  if (keys::Coins.get() < gun->Price) {
    showGun();
    return;
  }
  if (!gun->locked) return;  // a gun shown as owned is never paid for twice
  gun->unlock();
  keys::Coins.set(keys::Coins.get() - gun->Price);
  showOwned(true, *gun);
  showLockMarks();
}

void GunsSelection::rewardedGuns() {
  GunsData* gun = gunOnShow();
  if (!gun) return;
  gun->unlock();
  showOwned(true, *gun);
  showLockMarks();
}

void GunsSelection::NextButton() {
  GunsData* shown = gunOnShow();
  const bool owned = shown && shown->IsUnlocked;
  // One gun at most is chosen: the owned gun on show, or none at all.
  for (const std::shared_ptr<GunsData>& gun : gunData)
    if (gun) gun->Selected = owned && gun.get() == shown;
  removeModel();
  show(ModeSelection, true);
  gameObject().setActive(false);
}

void GunsSelection::Back() {
  removeModel();
  show(MainMenu, true);
  gameObject().setActive(false);
}

void GunsSelection::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
