// weaponselector: the player's gun inventory, on the "Player" root. It holds the carried gun objects
// (one per gun of the shop, by the same index), the reserve rounds per gun, the grenade count, the
// HUD's ammunition and grenade labels and the crosshair. Every switch retracts the old gun, and
// half a second later hides it and shows and starts the new one; the first frame equips the saved
// "SelectedGun" when it is owned ("GunUnlocked" + gun is 1, or gun 0), else gun 0. While the player climbs a ladder the gun is put away and brought back after.
// Gun objects hear "doRetract", "doNormal" and "pickAmmo" (the new reserve) as named messages.
// The HUD's next and previous buttons, and the "NextGun"/"PreviousGun" virtual buttons on desktop,
// switch guns. Depends on engine core/audio/ui and the saved keys.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"

namespace game {

class weaponselector : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> GamePlayGuns;  // by gun index
  std::vector<bool> HaveWeapons;
  std::vector<int> WeaponsAmmo;  // reserve per gun; -1: the gun shows no ammunition label
  int grenade = 10;
  float lastGrenade = 0.0f;  // level time of the last grenade command
  engine::AudioClipPtr switchsound;
  engine::Ref<engine::AudioSource> myaudioSource;
  bool canswitch = true;     // false while the gun in hand reloads
  bool hideweapons = false;  // written every frame by playercontroller: true while climbing
  engine::Ref<engine::Text> ammotext;
  engine::Ref<engine::Text> grenadetext;
  int currentammo = 10;  // magazine of the gun in hand, written by it every frame
  engine::Ref<engine::GameObject> AIM;  // the crosshair

  static constexpr float kSwitchSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.15f;
  static constexpr int kPickedGunRounds = 60;  // picking up the gun already carried

  void PickAmmo(int weaponNumber, int amountAmmo);
  void PickUpWeapon(int index);
  void InitCurrentWeaponAmmo(int amountAmmo);
  void UpdateCurrentWeaponAmmo(int amountAmmo);
  void ChangeGunCustomNext();
  void ChangeGunCustomPrevious();
  void showAIM(bool show);
  void playSwithSound();
  int currentWeapon() const { return currentweapon; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  /// The switch: retract the shown gun, 0.5 s later hide it and show and start gun `index`
  /// (reduced modulo the gun count).
  engine::Task selectWeaponCustom(int index);
  void requestSwitch(int index);
  /// "SelectedGun", or 0 (with a warning) when that gun is not owned; the key keeps its value.
  static int ownedSelectedGun();
  engine::Task hideSequence();
  engine::Task showSequence();
  void followClimbing();
  void showLabels();
  /// One reserve slot (and one HaveWeapons flag) per carried gun.
  void ensureSlots();
  bool validGun(int index) const { return index >= 0 && index < gunCount(); }
  int gunCount() const { return static_cast<int>(GamePlayGuns.size()); }
  engine::GameObject* gunObject(int index) const;

  bool oldhideweapons = false;
  bool hideShowRunning = false;  // one hide or show at a time; the next change waits for it
  int currentweapon = 0;
  int previousWeapon = 0;
  int temp = 0;  // cursor of the next/previous buttons
};

}  // namespace game
