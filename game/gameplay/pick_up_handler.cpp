/*
 * Entering the trigger branches on the pickup's type: kits and cash pay the player and then go
 * through collected(), which gives the cue and sound and requests destruction, while guns go to
 * giveGun and stay in the scene. That destruction request is also what onTriggerEnter tests before
 * paying. Separately, update holds the player's hit points at the cap each frame.
 */
#include "game/gameplay/pick_up_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/accessibility/captions.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/coins_manager.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"

namespace game {

void PickUpHandler::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  // Taken already this frame (a second collider of the player): it pays once.
  if (!entering.compareTag("Player") || gameObject().destroyRequested()) return;
  playercontroller* player = entering.getComponent<playercontroller>();
  switch (Type) {
    case PickUpType::CashReward:
      if (player) player->CashReward();
      CoinsManager::AddCoins(Cash);
      return collected();
    case PickUpType::Health:
      if (player) player->HealthReceived();
      return collected();
    case PickUpType::Guns:
      return giveGun(entering);
    case PickUpType::Grenade:
      return;
  }
}

void PickUpHandler::giveGun(engine::GameObject& player) const {
  weaponselector* guns = player.getComponent<weaponselector>();
  if (!guns) return;
  // The gun in hand is passed straight back, so Index is not read and the range check below does
  // not apply.
  if (AnyGun) return guns->PickUpWeapon(guns->currentWeapon());
  // A gun the inventory does not carry would be wrapped round onto another one.
  if (Index < 0 || static_cast<size_t>(Index) >= guns->GamePlayGuns.size()) {
    engine::logWarning("PickUpHandler: gun {} ignored, the player carries {} guns", Index, guns->GamePlayGuns.size());
    return;
  }
  guns->PickUpWeapon(Index);
}

void PickUpHandler::collected() {
  showCue(Cue::Pickup);
  // The cue above is shown whatever this setting holds; only the audio depends on it.
  if (keys::Sound.get() == 1) {
    if (auto* sound = getComponent<engine::AudioSource>()) sound->play();
  }
  engine::GameObject::destroy(gameObject());
}

void PickUpHandler::update() {
  playercontroller* player = playercontroller::instance.get();
  // This only ever lowers the value: 130 becomes 100, while 80 is left alone.
  if (player && player->hitpoints > kHitPointCap) player->hitpoints = kHitPointCap;
}

engine::Task PickUpHandler::DestroyObject() {
  co_await engine::WaitForSeconds(kDestroySeconds);
  engine::GameObject::destroy(gameObject());
}

}  // namespace game
