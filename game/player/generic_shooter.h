// genericShooter: the automatic-fire gun. Besides the fire input it fires on its own while
// raycastfire::playerDetected is up (an enemy body under the crosshair with automatic fire on),
// aims only while "Aim" is held (and halves its kick every frame it aims), fires without a pump at
// the fire state's own speed, writes the two ammunition labels and switches head shots on while it
// is the gun in hand. The other members of the family (machinegun, shotgun, akimboShooter, minigun,
// RPG) derive from it and change the steps they differ in. Depends on GunBase and raycastfire.
#pragma once

#include <string>

#include "game/player/gun_base.h"

namespace game {

class genericShooter : public GunBase {
 public:
  engine::Ref<engine::Transform> MainBulletPos, ExactBulletPos;

  genericShooter() { recoil = 0.0f; }

  void awake() override;
  void start() override;
  void update() override;

 protected:
  /// What one barrel of the gun fires with.
  struct Barrel {
    engine::Ref<engine::Transform> muzzle, smoke;
    engine::Ref<engine::AudioSource> source;
    std::string state;
    engine::Ref<engine::Transform> shellPos;
  };

  void fire() override;
  bool firesOnItsOwn() const override { return true; }
  /// The family's shot from one barrel: refused while an animation plays; kick, flash, the
  /// discharge, sound, fire state at fireAnimSpeed, one round, the casing; reload when empty.
  /// False when refused.
  bool shootBarrel(const Barrel& barrel, float kickFrom = -0.05f, float kickTo = -0.01f, float pitchSpread = 0.1f);
  /// What leaves the barrel: rays through raycastfire (a launcher sends a rocket instead).
  virtual void discharge(const engine::Ref<engine::Transform>& from) { shootFrom(from); }

  // ---- the steps members change ----------------------------------------------------------------
  virtual void beginFrame() {}
  virtual bool bothCameras() const { return false; }
  virtual bool takesMelee() const { return true; }
  virtual float retractStep() const;
  /// After the pose: the generic gun halves its kick while aimed (it is never restored).
  virtual void afterPose(bool aimed);
  /// What counts as the fire input for the empty click.
  virtual bool emptyClickInput() const { return triggerInput(); }

  static bool aimHeld();
  static bool automaticFire();
};

}  // namespace game
