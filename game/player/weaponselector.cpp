/*
 * Keeps the gun in hand, its reserve rounds and the HUD labels in step. Each frame refreshes the
 * labels, compares the climbing flag with the last finished hide or show, and reads the two gun
 * buttons. Switches go through requestSwitch(), whose coroutine changes currentweapon only after
 * its wait, so until then labels and ammunition calls still act on the old gun. The ammunition
 * calls match the slots to the gun list before they touch a reserve.
 */
#include "game/player/weaponselector.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/core/saved_keys.h"

namespace game {

void weaponselector::awake() {
  grenade = 10;
  currentweapon = 0;
  canswitch = true;
  ensureSlots();
}

// previousWeapon is still 0 here, so this first switch retracts and hides gun 0 before it shows
// the chosen gun.
void weaponselector::start() { requestSwitch(ownedSelectedGun()); }

// The shop stores every gun it shows, owned or not; only an owned one is carried into the level.
int weaponselector::ownedSelectedGun() {
  const int gun = keys::SelectedGun.get();
  if (gun == 0 || keys::GunUnlocked.get(gun) == 1) return gun;
  engine::logWarning("PREFS: saved SelectedGun {} is not owned; carrying gun 0", gun);
  return 0;
}

void weaponselector::update() {
  showLabels();
  followClimbing();
  if (engine::Input::getButtonDown("NextGun")) ChangeGunCustomNext();
  if (engine::Input::getButtonDown("PreviousGun")) ChangeGunCustomPrevious();
}

void weaponselector::ensureSlots() {
  // The gun list may be filled after creation; every gun gets its slot, none is lost.
  if (WeaponsAmmo.size() < GamePlayGuns.size()) WeaponsAmmo.resize(GamePlayGuns.size(), 0);
  // The flags are rebuilt as all true on each call, whereas the reserves above only grow and keep
  // their rounds.
  HaveWeapons.assign(GamePlayGuns.size(), true);
}

engine::GameObject* weaponselector::gunObject(int index) const {
  if (!validGun(index) || !GamePlayGuns[static_cast<size_t>(index)]) return nullptr;
  return &GamePlayGuns[static_cast<size_t>(index)]->gameObject();
}

// ---- labels -------------------------------------------------------------------------------------

void weaponselector::showLabels() {
  if (ammotext) {
    const size_t slot = static_cast<size_t>(currentweapon);
    // A gun without a slot reads as -1, which blanks the label just as a stored reserve of -1
    // does.
    const int reserve = slot < WeaponsAmmo.size() ? WeaponsAmmo[slot] : -1;
    ammotext->setText(reserve == -1 ? std::string() : std::to_string(currentammo) + " / " + std::to_string(reserve));
  }
  if (grenadetext) grenadetext->setText(std::to_string(grenade));
}

void weaponselector::showAIM(bool show) {
  if (AIM) AIM->setActive(show);
}

void weaponselector::playSwithSound() {
  if (!myaudioSource || !switchsound || keys::Sound.get() != 1) return;
  myaudioSource->setVolume(1.0f);
  myaudioSource->playOneShot(switchsound);
}

// ---- switching ----------------------------------------------------------------------------------

void weaponselector::requestSwitch(int index) {
  if (!canswitch) return;  // the gun in hand is reloading
  if (gunCount() == 0) {
    engine::logWarning("weaponselector: no guns to switch to");
    return;
  }
  startCoroutine(selectWeaponCustom(index));
}

engine::Task weaponselector::selectWeaponCustom(int index) {
  if (engine::GameObject* old = gunObject(previousWeapon)) old->broadcastMessage("doRetract");
  co_await engine::WaitForSeconds(kSwitchSeconds);
  const int n = gunCount();
  if (n == 0) co_return;
  // Reduced after the wait, against the gun count of that moment. Adding n keeps a negative index
  // in range: with 8 guns, -1 gives -1 + 8 = 7, and 9 gives 1.
  const int k = ((index % n) + n) % n;
  // Hiding comes before showing, so a switch to the gun already in hand still ends with it active.
  if (engine::GameObject* old = gunObject(previousWeapon)) old->setActive(false);
  previousWeapon = currentweapon = k;
  if (engine::GameObject* gun = gunObject(k)) {
    gun->setActive(true);
    gun->broadcastMessage("doNormal");
  }
}

// A press refused during a reload leaves the cursor alone, so no gun is skipped.
void weaponselector::ChangeGunCustomNext() {
  if (gunCount() == 0 || !canswitch) return;
  temp += 1;
  if (temp >= gunCount()) temp = 0;
  requestSwitch(temp);
}

void weaponselector::ChangeGunCustomPrevious() {
  if (gunCount() == 0 || !canswitch) return;
  temp -= 1;
  // Stepping back from gun 0 wraps to the last one: with 3 guns, 0 becomes -1 and then 2.
  if (temp < 0) temp = gunCount() - 1;
  requestSwitch(temp);
}

// ---- ladders ------------------------------------------------------------------------------------

void weaponselector::followClimbing() {
  // oldhideweapons changes only when a sequence ends. If the player leaves the ladder during a
  // hide, the flags differ again once it finishes, and the next frame starts the show.
  if (hideweapons == oldhideweapons || hideShowRunning) return;
  hideShowRunning = true;
  startCoroutine(hideweapons ? hideSequence() : showSequence());
}

engine::Task weaponselector::hideSequence() {
  engine::GameObject* gun = gunObject(currentweapon);
  if (gun) gun->broadcastMessage("doRetract");
  co_await engine::WaitForSeconds(kHideSeconds);
  // Looked up again because a switch may have changed currentweapon during the wait.
  if ((gun = gunObject(currentweapon))) gun->setActive(false);
  oldhideweapons = true;
  hideShowRunning = false;
}

engine::Task weaponselector::showSequence() {
  co_await engine::WaitForSeconds(kHideSeconds);
  if (engine::GameObject* gun = gunObject(currentweapon)) {
    gun->setActive(true);
    gun->broadcastMessage("doNormal");
  }
  oldhideweapons = false;
  hideShowRunning = false;
}

// ---- ammunition ---------------------------------------------------------------------------------

void weaponselector::PickAmmo(int weaponNumber, int amountAmmo) {
  ensureSlots();
  if (weaponNumber < 0 || static_cast<size_t>(weaponNumber) >= WeaponsAmmo.size()) {
    engine::logWarning("weaponselector: ammunition for gun {} ignored, there are {} guns", weaponNumber,
                       WeaponsAmmo.size());
    return;
  }
  int& reserve = WeaponsAmmo[static_cast<size_t>(weaponNumber)];
  reserve += amountAmmo;
  // Only the gun in hand is told, and it gets the new total: a reserve of 30 plus 60 picked up
  // sends 90.
  if (weaponNumber != currentweapon) return;
  if (engine::GameObject* gun = gunObject(weaponNumber))
    gun->broadcastMessage("pickAmmo", reserve, engine::SendMode::RequireReceiver);
}

// A different gun is only switched to, without extra rounds, and that request is dropped during a
// reload.
void weaponselector::PickUpWeapon(int index) {
  if (index == currentweapon)
    PickAmmo(index, kPickedGunRounds);
  else
    requestSwitch(index);
}

// Adds to the reserve, while UpdateCurrentWeaponAmmo() replaces it.
void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
  ensureSlots();
  const size_t slot = static_cast<size_t>(currentweapon);
  if (slot < WeaponsAmmo.size()) WeaponsAmmo[slot] += amountAmmo;
}

void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
  ensureSlots();
  const size_t slot = static_cast<size_t>(currentweapon);
  if (slot < WeaponsAmmo.size()) WeaponsAmmo[slot] = amountAmmo;
}

}  // namespace game
