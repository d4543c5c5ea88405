/*
 * Runs one frame of an automatic gun by calling the shared gun steps in a fixed order, with
 * virtual hooks among them for derived guns to replace. pose() has to come before the ammunition
 * check and the shot, because it sets canfire, which checkAmmunition() may clear again and
 * fireIfAsked() then reads.
 */
#include "game/player/generic_shooter.h"

#include "engine/input/input.h"
#include "game/player/raycastfire.h"

namespace game {

void genericShooter::awake() {
  if (MainBulletPos && ExactBulletPos) MainBulletPos->setPosition(ExactBulletPos->position());
  GunBase::awake();
}

void genericShooter::start() {
  setHeadShots(true);
  GunBase::start();
}

void genericShooter::update() {
  beginFrame();
  showLabels();
  reloadOnInput();
  followFields(bothCameras());
  reportMagazine();
  grenadeOnInput();
  if (takesMelee()) meleeOnInput();
  afterPose(pose(aimHeld(), retractStep()));
  checkAmmunition(emptyClickInput());
  fireIfAsked(triggerInput() || automaticFire());
}

// Twice the step pose() uses for its other moves: at speed 1 and a frame of 0.02 s the gun
// retracts 0.04 units instead of 0.02.
float genericShooter::retractStep() const { return 2.0f * speed * engine::Time::deltaTime(); }

void genericShooter::afterPose(bool aimed) {
  if (aimed) recoil *= 0.5f;
}

void genericShooter::fire() { shootBarrel({muzzle, muzzlesmoke, fireAudioSource, fireAnim, shellPos}); }

bool genericShooter::shootBarrel(const Barrel& barrel, float kickFrom, float kickTo, float pitchSpread) {
  if (animationPlaying()) return false;
  kickGun(kickFrom, kickTo);
  kickView();
  startCoroutine(flashthemuzzle(barrel.muzzle, barrel.smoke));
  discharge(barrel.muzzle);
  playShot(barrel.source.get(), pitchSpread);
  playFireState(barrel.state);
  currentammo -= 1;
  startCoroutine(ejectshell(shellejectdelay, barrel.shellPos));
  // Tested after the round is taken, so the shot that brings the count from 1 to 0 asks for the
  // reload.
  if (currentammo <= 0) reload();
  return true;
}

bool genericShooter::aimHeld() {
  return engine::Input::getButton("Aim") || engine::Input::getAxis("Aim") > kAxisPressed;
}

bool genericShooter::automaticFire() { return raycastfire::playerDetected; }

}  // namespace game
