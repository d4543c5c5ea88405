// PickUpHandler: a pickup the player walks into, on an object with a trigger volume and an audio
// source holding its sound. Its type decides what the "Player" receives: a gun (the inventory takes
// it, or 60 rounds when it is the gun in hand; the pickup stays), a health kit (the player's own
// capped heal) or a cash bundle (coins into "TotalCash"); kits and bundles sound and go. While any
// pickup is in the scene the player's hit points are held at 100 at most. Depends on engine
// core/physics/audio/ui, playercontroller, weaponselector and CoinsManager.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_image.h"

namespace game {

enum class PickUpType : int { Guns = 0, Grenade = 1, Health = 2, CashReward = 3 };

class PickUpHandler : public engine::Component {
 public:
  PickUpType Type = PickUpType::Health;
  int Index = 0;  // the gun of a Guns pickup
  /// A Guns pickup that gives whatever gun is in hand (an ammunition box): always 60 rounds.
  bool AnyGun = false;
  int Cash = 50;  // coins a CashReward pickup pays
  engine::AudioClipPtr PickedClip;  // not used: the object's own audio source holds the sound
  engine::Ref<engine::UiImage> Health;  // not used
  static inline bool AddHealth = false;       // not used
  static inline bool RewardReceived = false;  // not used

  /// The most hit points the player keeps while any pickup is in the scene.
  static constexpr float kHitPointCap = 100.0f;
  static constexpr float kDestroySeconds = 0.5f;

  void onTriggerEnter(engine::Collider& other) override;
  void update() override;
  /// Waits half a second of scaled time, then removes the pickup.
  engine::Task DestroyObject();

 private:
  void giveGun(engine::GameObject& player) const;
  void collected();
};

}  // namespace game
