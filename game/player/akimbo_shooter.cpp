/*
 * Fires one of two guns per call, the first gun first, and switches only when shootBarrel returns
 * true.
 */
#include "game/player/akimbo_shooter.h"

namespace game {

void akimboShooter::fire() {
  const Barrel second{muzzle2, muzzlesmoke2, fireAudioSource2, fireAnim2, shellPos2};
  const Barrel first{muzzle1, muzzlesmoke1, fireAudioSource1, fireAnim1, shellPos1};
  if (shootBarrel(fireleft ? second : first)) fireleft = !fireleft;
}

}  // namespace game
