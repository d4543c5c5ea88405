// TrainGun: the rider's gun in the train missions. While the fire button ("Fire1") is held it fires
// `shotsPerSecond` rays of game time along its object's view (so a frozen game holds fire); a ray
// that lands sends "Damage" up from what it hit and, on an enemy's hit zone, hurts the zone too,
// as the level's guns do. Each shot plays `shot` and flashes `muzzleFlash` for a moment.
// fromRecord sets the three numbers from a gun record's 0-100 ratings, so the guns of the gun
// screen feel different on the train. Depends on engine core/physics/audio/input and the hit zones.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/train/gun_data.h"

namespace game {

class TrainGun : public engine::Component {
 public:
  float damage = 30.0f;
  float shotsPerSecond = 3.0f;
  float range = 120.0f;
  engine::Ref<engine::AudioSource> shot;
  engine::Ref<engine::GameObject> muzzleFlash;

  static constexpr float kFlashSeconds = 0.05f;

  /// Damage 15-75, 1.5-10.5 shots a second, range 60-180 m from the record's Damage, FireRate, Range.
  void fromRecord(const GunsData& gun);
  void update() override;
  /// One shot now, whatever the rate; true when it hit something.
  bool fire();

 private:
  float nextShot_ = 0.0f;
  float flashLeft_ = 0.0f;
};

}  // namespace game
