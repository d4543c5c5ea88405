// throwgrenade: the hand with the grenade under the view. The gun in hand shows its object and
// sends it "throwstuff"; a throw takes one grenade from the player's inventory at once, plays
// "throwAnim" with the throw sound (pitch 0.9 to 1.0, only while "Sound" is 1) and `ejectdelay`
// seconds later releases a `projectile` at the hand, pushed forward and a little up by `throwforce`.
// No throw while the throw still plays or with no grenade left; without an inventory there is no
// grenade to throw. Depends on engine core, physics, animation, audio, weaponselector and the saved
// keys.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/player/weaponselector.h"

namespace game {

class throwgrenade : public engine::Component {
 public:
  float throwforce = 200.0f;
  float ejectdelay = 1.0f;  // seconds from the throw command to the release
  engine::Prefab projectile;
  engine::AudioClipPtr throwSound;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::GameObject> player;  // found by its tag "Player" when empty
  engine::Ref<weaponselector> inventory;   // the player's; taken from `player` when empty

  static constexpr const char* kThrowState = "throwAnim";

  /// The "throwstuff" message.
  void throwstuff();

  void awake() override;
  const engine::MessageTable* messageTable() const override;

 private:
  engine::Task throwprojectile(float waitTime);
  void findInventory();
  void playThrowSound();

  engine::Ref<engine::ClipPlayer> myanimation;
};

}  // namespace game
