/*
 * Keeps head shots off and reloads through a coroutine that plays an opening state, one state per
 * shell, then a closing state. The inventory hold, isreloading and canaim are set at its start and
 * put back only at its end.
 */
#include "game/player/shotgun.h"

#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "game/player/weaponselector.h"

namespace game {

namespace {

bool headShotsNow() { return GameManager::instance && GameManager::instance->CanHeadShot; }

}  // namespace

void shotgun::awake() {
  setHeadShots(false);
  engine::logDebug("Awake HeadShot {}", headShotsNow());
  genericShooter::awake();
}

void shotgun::onEnable() {
  setHeadShots(false);
  engine::logDebug("Onenable False {}", headShotsNow());
}

void shotgun::reload() {
  if (!reloadRefused()) startCoroutine(shellByShell());
}

engine::Task shotgun::shellByShell() {
  isreloading = true;
  canaim = false;
  holdInventory(true);
  if (myanimation) myanimation->play(toreloadAnim);
  co_await engine::WaitForSeconds(stateSeconds(toreloadAnim));
  const float once = stateSeconds(reloadonceAnim);
  // Checked before each shell: with clipSize 8, 6 loaded and 1 in reserve, one pass leaves 7 and
  // 0.
  while (currentammo < clipSize && ammo > 0) {
    if (myanimation) {
      myanimation->stop();  // the previous shell's state may still be on its last frame
      myanimation->play(reloadonceAnim);
    }
    playOn(myAudioSource.get(), reloadonceSound);
    if (handshell) handshell->gameObject().setActive(true);
    co_await engine::WaitForSeconds(once * kShellInHand);
    // The shell changes hands only after 40% of the state, so a 1 s state waits 0.4 s here and 0.6
    // s below. Loaded and reserve rounds keep the same sum.
    ammo -= 1;
    currentammo += 1;
    if (handshell) handshell->gameObject().setActive(false);
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
    co_await engine::WaitForSeconds(once * (1.0f - kShellInHand));
  }
  playOn(myAudioSource.get(), reloadlastSound);
  if (myanimation) myanimation->play(reloadlastAnim);
  startCoroutine(ejectshell(kLastCasingDelay * shellejectdelay, shellPos));
  co_await engine::WaitForSeconds(stateSeconds(reloadlastAnim));
  holdInventory(false);
  isreloading = false;
  canaim = true;
}

}  // namespace game
