/*
 * Carries the shared behaviour of a held gun as small steps that a derived update() strings
 * together, while timed work such as the reload, the hand-offs and the flash runs in coroutines.
 * The two sides meet in a few flags: coroutines raise retract and isreloading, pose() turns
 * retraction or running into canfire and the pose targets, and fireIfAsked() reads the outcome.
 * Within a frame pose() therefore comes before checkAmmunition() and fireIfAsked(). awake() finds
 * the neighbouring components, start() fixes the magazine size, and onstart() readies the gun then
 * and again on each "doNormal" message.
 */
#include "game/player/gun_base.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

namespace game {

namespace {

using engine::Vec3;

constexpr float kFieldEase = 2.0f;      // fields of view: lerp factor per second
constexpr float kRotationEase = 3.0f;   // gun rotation: lerp factor per pose unit
constexpr float kCasingTurn = 90.0f;    // degrees either way about the up axis
const Vec3 kCasingForce{60.0f, 70.0f, 0.0f};
const Vec3 kCasingTorque{500.0f, 20.0f, 800.0f};

void setActive(const engine::Ref<engine::Transform>& t, bool on) {
  if (t) t->gameObject().setActive(on);
}

// Gives 0 when the reference, its clip player or a default clip is absent, so the hand-offs that
// wait on it then wait zero seconds.
float defaultClipSeconds(const engine::Ref<engine::Transform>& t) {
  if (!t) return 0.0f;
  auto* clips = t->gameObject().getComponent<engine::ClipPlayer>();
  return clips && !clips->defaultClip().empty() ? clips->length(clips->defaultClip()) : 0.0f;
}

void ease(engine::Camera* camera, float target) {
  // Each call covers a share of the remaining gap, so the steps shrink near the target. With a
  // frame of 0.02 s the factor is 0.04, and a field going from 65 toward 45 first reaches 64.2.
  if (camera) camera->setFieldOfView(engine::lerp(camera->fieldOfView(), target, kFieldEase * engine::Time::deltaTime()));
}

}  // namespace

// ---- messages and hooks -------------------------------------------------------------------------

const engine::MessageTable* GunBase::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable::inherit(Component::messageTable())
                                                .on("doNormal", &GunBase::doNormal)
                                                .on("doRetract", &GunBase::doRetract)
                                                .on("pickAmmo", &GunBase::pickAmmo);
  return &table;
}

void GunBase::doRetract() {
  if (myanimation) myanimation->play(hideAnim);
}

void GunBase::pickAmmo(int inventoryAmmo) {
  ammo = inventoryAmmo;
  // A gun that ran dry lost its reload; picked-up rounds must reach the magazine.
  if (ammo > 0) canreload = true;
}

void GunBase::awake() { lookUp(); }

void GunBase::start() {
  // The magazine held at this moment defines a full one, so currentammo must already have its
  // configured value. A gun set up with currentammo 30 gets clipSize 30, whatever clipSize was
  // before.
  clipSize = currentammo;
  nextField = normalFOV;
  weaponnextfield = weaponnormalFOV;
  if (myanimation) myanimation->stop();
  onstart();
}

void GunBase::onDisable() {
  // Put away mid-sequence, the sequences stop: release what they held so the gun and the
  // inventory do not stay locked, and finish the reload when the gun comes back.
  if (isreloading) {
    isreloading = false;
    canaim = true;
    holdInventory(false);
    resumeReload = true;
  }
  // The grenade and melee coroutines clear retract only after their wait. Cut short, they would
  // leave pose() holding the gun at retractPos and the thrower or melee weapon switched on.
  if (retract) {
    retract = false;
    canaim = canfire = true;
    setActive(grenadethrower, false);
    setActive(meleeweapon, false);
  }
}

// A carrier that is not wired leaves its reference as it was, possibly null, so the steps in this
// class test these references before using them.
void GunBase::lookUp() {
  if (rayfirer) weaponfirer = rayfirer->gameObject().getComponent<raycastfire>();
  if (player) playercontrol = player->gameObject().getComponent<playercontroller>();
  if (recoilCamera) cameracontroller = recoilCamera->gameObject().getComponent<camerarotate>();
  myanimation = getComponent<engine::ClipPlayer>();
}

// Hands over the whole tuning set at start-up. The spread is the one value pose() changes during
// play, so followFields() sends it again each frame.
void GunBase::copyRaySettings() {
  if (!weaponfirer) return;
  weaponfirer->inaccuracy = inaccuracy;
  weaponfirer->damage = damage;
  weaponfirer->range = range;
  weaponfirer->force = force;
  weaponfirer->projectilecount = projectilecount;
  weaponfirer->gunFiresOnItsOwn = firesOnItsOwn();
}

void GunBase::onstart() {
  if (myAudioSource) myAudioSource->stop();
  if (fireAudioSource) fireAudioSource->stop();
  if (!weaponfirer) lookUp();
  copyRaySettings();
  // The inventory is told this gun's reserve only when it is first found; later start-ups keep the
  // reference and do not register the count again.
  if (!inventory && player) {
    inventory = player->gameObject().getComponent<weaponselector>();
    if (inventory) inventory->InitCurrentWeaponAmmo(ammo);
  }
  if (inventory) inventory->showAIM(false);
  // reload() is refused while an animation plays, so a running state has to be stopped before the
  // resumed reload below.
  if (myanimation) myanimation->stop();
  // The exchange reads and clears the flag in one step, so one interruption resumes at most one
  // reload. If the magazine was already refilled when the gun was put away, currentammo equals
  // clipSize and the gun readies itself normally.
  if (std::exchange(resumeReload, false) && currentammo != clipSize && ammo > 0) {
    reload();
    return;
  }
  setActive(clipShell, true);
  playOn(myAudioSource.get(), readySound);
  if (myanimation) myanimation->play(readyAnim);
  canaim = canfire = true;
  if (inventory) inventory->showAIM(true);
}

// ---- every-frame steps --------------------------------------------------------------------------

void GunBase::showLabels() {
  if (TotalAmmo) TotalAmmo->setText(std::to_string(clipSize));
  if (Remaining_Ammo) Remaining_Ammo->setText(std::to_string(currentammo));
}

void GunBase::reloadOnInput() {
  if (button("Reload") && currentammo != clipSize && ammo > 0) reload();
}

void GunBase::followFields(bool mainCameraToo) {
  if (weaponfirer) weaponfirer->inaccuracy = inaccuracy;
  ease(weaponcamera.get(), weaponnextfield);
  if (mainCameraToo) ease(mainCamera.get(), nextField);
}

void GunBase::reportMagazine() {
  if (inventory) inventory->currentammo = currentammo;
}

void GunBase::grenadeOnInput() {
  if (!button("ThrowGrenade") || animationPlaying() || !inventory || inventory->grenade <= 0 || !canfire) return;
  const float now = engine::Time::timeSinceLevelLoad();
  // The time of the last throw lives in the inventory, so changing guns does not shorten the wait.
  // After a throw at 10.0 s, a press at exactly 11.0 s is still refused.
  if (now <= inventory->lastGrenade + kGrenadeInterval) return;
  inventory->lastGrenade = now;
  startCoroutine(setThrowGrenade());
}

void GunBase::meleeOnInput() {
  if (button("Melee") && !animationPlaying() && canfire) startCoroutine(setMelee());
}

// Retraction outranks running, and running outranks aiming. canfire is written anew on every call,
// which also undoes what checkAmmunition() cleared in the frame before; aiming further needs
// canaim, which is down during a reload.
bool GunBase::pose(bool aimHeld, float retractSpeed) {
  const float step = speed * engine::Time::deltaTime();
  engine::Transform& t = transform();
  bool aimed = false;
  if (retract) {
    // This function never raises canaim again. The coroutine that set retract does so when it
    // ends, or onDisable() when it is cut short.
    canaim = canfire = false;
    t.setLocalPosition(engine::moveTowards(t.localPosition(), retractPos, retractSpeed));
  } else if (playercontrol && playercontrol->running) {
    canfire = false;
    t.setLocalPosition(engine::moveTowards(t.localPosition(), runposition, step));
    wantedrotation = {runXrotation, runYrotation, 0.0f};
  } else {
    canfire = true;
    wantedrotation = Vec3(0.0f);
    aimed = aimHeld && canaim;
    inaccuracy = aimed ? spreadAim : spreadNormal;
    t.setLocalPosition(engine::moveTowards(t.localPosition(), aimed ? aimposition : normalposition, step));
  }
  nextField = aimed ? aimFOV : normalFOV;
  weaponnextfield = aimed ? weaponaimFOV : weaponnormalFOV;
  // The turn scales with speed as well as frame time: speed 5 and a frame of 0.02 s give a step of
  // 0.1 and a factor of 0.3. The clamp keeps a long frame from turning past the target.
  t.setLocalRotation(engine::slerp(t.localRotation(), engine::eulerToQuat(wantedrotation),
                                   engine::clamp01(kRotationEase * step)));
  return aimed;
}

void GunBase::checkAmmunition(bool triggerHeld) {
  if (currentammo > 0) return;
  // reload() may refuse, for instance while the fire state still plays. The magazine stays empty
  // then, so the next frame's call asks again.
  if (ammo > 0) {
    reload();
    return;
  }
  // pose() can raise canfire again next frame, but canreload stays down until pickAmmo() brings a
  // reserve above 0.
  canfire = canreload = false;
  // The isPlaying test keeps a held trigger from restarting the click every frame.
  if (triggerHeld && myAudioSource && !myAudioSource->isPlaying()) playOn(myAudioSource.get(), emptySound);
}

bool GunBase::fireIfAsked(bool triggerHeld) {
  if (isreloading || !canfire) {
    if (inventory) inventory->showAIM(false);
    return false;
  }
  // The exact comparison works because pose() assigns one of the two configured fields unchanged.
  // They must differ, or the crosshair would stay hidden at the hip as well.
  if (inventory) inventory->showAIM(weaponnextfield != weaponaimFOV);
  if (triggerHeld) fire();
  return true;
}

// ---- pieces of a shot ---------------------------------------------------------------------------

void GunBase::kickGun(float from, float to) {
  Vec3 p = transform().localPosition();
  // Nothing here undoes the kick; the moveTowards steps in pose() bring the gun back over the
  // following frames.
  p.z += engine::Random::global().range(from, to);
  transform().setLocalPosition(p);
}

void GunBase::kickView() {
  if (cameracontroller) cameracontroller->dorecoil(recoil);
}

void GunBase::shootFrom(const engine::Ref<engine::Transform>& from) {
  if (!weaponfirer) return;
  // Set for every shot, because shootBarrel() may pass a different barrel each time.
  weaponfirer->currentmuzzle = from;
  weaponfirer->fire();
}

void GunBase::playShot(engine::AudioSource* source, float pitchSpread) {
  if (!source) return;
  source->setClip(fireSound);
  // With a pitchSpread of 0.1, a random value of 0.5 gives a pitch of 0.95.
  source->setPitch(0.9f + pitchSpread * engine::Random::global().value());
  if (soundOn() && fireSound) source->play();
}

void GunBase::playFireState(const std::string& state) {
  if (!myanimation) return;
  myanimation->setSpeed(state, fireAnimSpeed);
  myanimation->play(state);
}

void GunBase::playOn(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  if (!source || !clip || !soundOn()) return;
  source->setClip(clip);
  source->setLoop(false);
  source->setVolume(1.0f);
  source->play();
}

engine::Task GunBase::flashthemuzzle(engine::Ref<engine::Transform> flash, engine::Ref<engine::Transform> smoke) {
  if (smoke)
    if (auto* particles = smoke->gameObject().getComponent<engine::ParticleSystem>()) particles->emit(1);
  if (!flash) co_return;
  flash->setLocalEulerAngles({0.0f, 0.0f, engine::Random::global().range(0.0f, 360.0f)});
  flash->gameObject().setActive(true);
  co_await engine::WaitForSeconds(kFlashSeconds);
  // The flash object may have gone during the wait, so the reference is tested a second time.
  if (flash) flash->gameObject().setActive(false);
}

engine::Task GunBase::ejectshell(float waitTime, engine::Ref<engine::Transform> from) {
  co_await engine::WaitForSeconds(waitTime);
  if (!shell || !from) co_return;
  engine::Ref<engine::GameObject> casing = engine::instantiate(shell, from->position(), from->rotation());
  co_await engine::nextFrame();
  if (!casing) co_return;
  if (auto* body = casing->getComponent<engine::Rigidbody>()) {
    body->addRelativeForce(kCasingForce);
    body->addRelativeTorque(kCasingTorque);
  }
  const float turn = engine::Random::global().range(-kCasingTurn, kCasingTurn);
  // Replaces the rotation given at the spawn point with the gun's own local rotation, turned at
  // random by up to 90 degrees either way.
  casing->transform().setLocalRotation(transform().localRotation() * engine::angleAxis(turn, engine::kUp));
}

void GunBase::pumpActionFire(bool pump) {
  if (animationPlaying()) return;
  kickGun(-0.05f, -0.01f);
  kickView();
  startCoroutine(setfire(pump));
  if (currentammo <= 0) reload();
}

engine::Task GunBase::setfire(bool pump) {
  startCoroutine(flashthemuzzle(muzzle, muzzlesmoke));
  shootFrom(muzzle);
  playShot(fireAudioSource.get(), 0.1f);
  if (myanimation) myanimation->play(fireAnim);
  currentammo -= 1;
  co_await engine::WaitForSeconds(stateSeconds(fireAnim));
  // The casing belongs to the pump, so a shot without one ends here and ejects nothing.
  if (!pump) co_return;
  playOn(myAudioSource.get(), pumpSound);
  if (myanimation) myanimation->play(pumpAnim);
  startCoroutine(ejectshell(shellejectdelay, shellPos));
  co_await engine::WaitForSeconds(stateSeconds(pumpAnim));
}

// ---- reload -------------------------------------------------------------------------------------

bool GunBase::reloadRefused() const { return animationPlaying() || !canreload || isreloading; }

void GunBase::reload() {
  if (!reloadRefused()) startReload(reloadAnim, reloadSound);
}

void GunBase::startReload(const std::string& state, const engine::AudioClipPtr& sound) {
  const float seconds = stateSeconds(state);
  startCoroutine(setreload(seconds));
  // Half the reload time is also when setreload() refills the magazine, so the clip reappears as
  // the count changes. A reload of 1.8 s does both at 0.9 s.
  startCoroutine(deactivateShell(seconds * 0.5f));
  playOn(myAudioSource.get(), sound);
  if (myanimation) myanimation->play(state);
}

engine::Task GunBase::setreload(float waitTime) {
  // The locks go on before the first wait. If the gun is disabled before the end of this
  // coroutine, onDisable() releases them in its place.
  holdInventory(true);
  isreloading = true;
  canaim = false;
  co_await engine::WaitForSeconds(waitTime * 0.5f);
  // The rounds left in the magazine go with it.
  const int loaded = std::min(clipSize, ammo);
  // The magazine is replaced, not topped up: with clipSize 30, 7 rounds left and a reserve of 100,
  // it becomes 30 and the reserve 70. With a reserve of only 20 they become 20 and 0.
  currentammo = loaded;
  ammo -= loaded;
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
  co_await engine::WaitForSeconds(waitTime * 0.5f);
  isreloading = false;
  canaim = true;
  holdInventory(false);
}

engine::Task GunBase::deactivateShell(float waitTime) {
  setActive(clipShell, false);
  co_await engine::WaitForSeconds(waitTime);
  setActive(clipShell, true);
}

void GunBase::holdInventory(bool held) {
  if (inventory) inventory->canswitch = !held;
  if (playercontrol) playercontrol->canclimb = !held;
}

// ---- hand-offs ----------------------------------------------------------------------------------

engine::Task GunBase::setThrowGrenade() {
  canfire = false;
  retract = true;
  setActive(grenadethrower, true);
  if (grenadethrower) grenadethrower->gameObject().broadcastMessage("throwstuff");
  // The thrower's default clip sets how long the throw lasts, and retract keeps the gun lowered
  // through pose() for that time.
  co_await engine::WaitForSeconds(defaultClipSeconds(grenadethrower));
  retract = false;
  canaim = canfire = true;
  setActive(grenadethrower, false);
}

engine::Task GunBase::setMelee() {
  // An active melee weapon means a swing is under way, so a second request leaves before it
  // touches the flags.
  if (!meleeweapon || meleeweapon->gameObject().activeSelf()) co_return;
  retract = true;
  canfire = false;
  setActive(meleeweapon, true);
  meleeweapon->gameObject().broadcastMessage("melee");
  co_await engine::WaitForSeconds(defaultClipSeconds(meleeweapon));
  retract = false;
  canaim = canfire = true;
  setActive(meleeweapon, false);
}

// ---- helpers ------------------------------------------------------------------------------------

void GunBase::setHeadShots(bool on) {
  if (GameManager::instance) GameManager::instance->CanHeadShot = on;
}

bool GunBase::soundOn() { return keys::Sound.get() == 1; }

bool GunBase::button(const char* name) { return engine::Input::getButton(name); }

bool GunBase::triggerInput() { return button("Fire1") || engine::Input::getAxis("Fire1") > kAxisPressed; }

bool GunBase::animationPlaying() const { return myanimation && myanimation->isPlaying(); }

float GunBase::stateSeconds(const std::string& state) const {
  if (!myanimation || !myanimation->hasState(state)) return 0.0f;
  const float rate = myanimation->speed(state);
  const float length = myanimation->length(state);
  // A state of 0.11 s at speed 1.1 lasts 0.1 s. A speed of zero or below falls back to the plain
  // length, which avoids a division by zero or a negative wait.
  return rate > 0.0f ? length / rate : length;
}

}  // namespace game
