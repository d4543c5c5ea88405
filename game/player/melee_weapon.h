// meleeWeapon: the knife under the view. The gun in hand shows its object and sends it "melee";
// a strike plays one of `attackAnims` at random with the swing sound (pitch 0.9 to 1.0, only while
// "Sound" is 1) and `firedelay` seconds later strikes through raycastfire's melee ray. A strike
// while a swing still plays does nothing. Depends on engine core, animation, audio, raycastfire
// and the saved keys.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/player/raycastfire.h"

namespace game {

class meleeWeapon : public engine::Component {
 public:
  engine::AudioClipPtr attackSound;
  engine::Ref<engine::AudioSource> myAudioSource;
  std::vector<std::string> attackAnims;  // swing states of the object's ClipPlayer
  engine::Ref<engine::Transform> rayfirer;  // carries raycastfire
  float firedelay = 0.2f;  // seconds from the start of the swing to the hit

  /// The "melee" message.
  void melee();

  void awake() override;
  const engine::MessageTable* messageTable() const override;

 private:
  engine::Task firedelayed(float waitTime);
  void lookUp();

  engine::Ref<raycastfire> weaponfirer;
  engine::Ref<engine::ClipPlayer> myanimation;
};

}  // namespace game
