// GunBase: what every carried gun behaviour shares — the tuning and wiring fields, the start-up
// (`onstart`), the poses (normal, aimed, running, retracted) and fields of view, the reload with its
// magazine arithmetic, the grenade and melee hand-offs, the muzzle flash, the casing, the shot
// through raycastfire and the "doNormal"/"doRetract"/"pickAmmo" receivers. A behaviour (blaster,
// genericShooter and its family) composes its every-frame update from these steps and says how it
// shoots. Sounds play only while "Sound" is 1.
// Depends on engine core/input/audio/animation/render/ui, raycastfire, playercontroller,
// camerarotate, weaponselector, the saved keys and GameManager.
#pragma once

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace game {

class raycastfire;
class playercontroller;
class camerarotate;
class weaponselector;

class GunBase : public engine::Component {
 public:
  // ---- poses and fields of view ----------------------------------------------------------------
  engine::Vec3 normalposition{0.0f}, aimposition{0.0f}, retractPos{0.0f};
  float aimFOV = 45.0f, normalFOV = 65.0f;
  float weaponnormalFOV = 32.0f, weaponaimFOV = 20.0f;
  float speed = 1.0f;  // pose speed, units per second
  float runXrotation = 20.0f, runYrotation = 0.0f;
  engine::Vec3 runposition{0.0f};

  // ---- sounds ----------------------------------------------------------------------------------
  engine::Ref<engine::AudioSource> myAudioSource;    // ready, reload, pump and empty
  engine::Ref<engine::AudioSource> fireAudioSource;  // the shot
  engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;

  // ---- the shot --------------------------------------------------------------------------------
  int projectilecount = 1;
  float spreadNormal = 0.08f, spreadAim = 0.02f;
  float force = 500.0f, damage = 50.0f, range = 100.0f;
  float recoil = 5.0f;
  float fireAnimSpeed = 1.1f;  // playback speed of the fire state (the automatic-fire family)

  // ---- animation states (names on the gun's ClipPlayer) -----------------------------------------
  std::string fireAnim = "fireAnim", reloadAnim = "reloadAnim", readyAnim = "readyAnim", hideAnim = "hideAnim";
  std::string pumpAnim = "pumpAnim";  // the guns that pump after a shot (blaster, shotgun)
  engine::AudioClipPtr pumpSound;

  // ---- casing, magazine, ammunition ------------------------------------------------------------
  engine::Prefab shell;
  engine::Ref<engine::Transform> shellPos;
  float shellejectdelay = 0.0f;
  int ammo = 200;         // reserve
  int currentammo = 20;   // magazine
  int clipSize = 20;      // replaced before the first frame by the starting magazine
  engine::Ref<engine::Transform> muzzle, muzzlesmoke, clipShell;

  // ---- wiring ----------------------------------------------------------------------------------
  engine::Ref<engine::Camera> weaponcamera;
  engine::Ref<engine::Camera> mainCamera;  // the view whose field of view aiming narrows
  engine::Ref<engine::Transform> recoilCamera;  // carries camerarotate
  engine::Ref<engine::Transform> grenadethrower, meleeweapon;
  engine::Ref<engine::Transform> rayfirer;  // carries raycastfire
  engine::Ref<engine::Transform> player;    // carries playercontroller and weaponselector
  engine::Ref<engine::Text> TotalAmmo, Remaining_Ammo;  // magazine size and rounds left; may be null

  static constexpr float kGrenadeInterval = 1.0f;  // seconds between grenade commands
  static constexpr float kFlashSeconds = 0.05f;
  static constexpr float kAxisPressed = 0.1f;

  // ---- named messages ------------------------------------------------------------------------
  /// After the inventory shows the gun: the start-up again.
  void doNormal() { onstart(); }
  /// Before the inventory hides the gun.
  void doRetract();
  /// The new reserve after a pickup. A reserve above 0 gives a dry gun its reload back.
  void pickAmmo(int inventoryAmmo);

  // ---- the gun's state, read-only -------------------------------------------------------------
  bool reloading() const { return isreloading; }
  bool mayReload() const { return canreload; }
  bool retracted() const { return retract; }
  float spread() const { return inaccuracy; }
  float weaponFieldTarget() const { return weaponnextfield; }
  float mainFieldTarget() const { return nextField; }

  void awake() override;
  void start() override;
  void onDisable() override;
  const engine::MessageTable* messageTable() const override;

 protected:
  /// One shot (the behaviour's own), asked for by the fire input or automatic fire.
  virtual void fire() = 0;
  /// Refill from the reserve (refused while an animation plays, without permission or mid-reload).
  virtual void reload();

  // ---- start-up ------------------------------------------------------------------------------
  void onstart();
  void lookUp();
  /// Hands raycastfire this gun's spread, damage, range, push, rays and whether it fires on its own.
  void copyRaySettings();
  /// True for a gun that also fires while automatic fire has an enemy under the crosshair.
  virtual bool firesOnItsOwn() const { return false; }

  // ---- every-frame steps (in the order the behaviours call them) ------------------------------
  void showLabels();
  void reloadOnInput();
  /// Copies the spread to raycastfire and eases the fields of view toward their targets.
  void followFields(bool mainCameraToo);
  void reportMagazine();
  void grenadeOnInput();
  void meleeOnInput();
  /// Moves the gun toward its pose; returns true when the aimed pose applies this frame.
  bool pose(bool aimHeld, float retractSpeed);
  /// The empty magazine: reload from the reserve, else no fire and the empty click.
  void checkAmmunition(bool triggerHeld);
  /// Crosshair and shot: false when the gun may not fire this frame.
  bool fireIfAsked(bool triggerHeld);

  // ---- pieces of a shot ------------------------------------------------------------------------
  void kickGun(float from, float to);
  void kickView();
  void shootFrom(const engine::Ref<engine::Transform>& from);
  void playShot(engine::AudioSource* source, float pitchSpread);
  void playFireState(const std::string& state);
  void playOn(engine::AudioSource* source, const engine::AudioClipPtr& clip);
  engine::Task flashthemuzzle(engine::Ref<engine::Transform> flash, engine::Ref<engine::Transform> smoke);
  engine::Task ejectshell(float waitTime, engine::Ref<engine::Transform> from);
  /// The pump-action shot: refused while an animation plays; kick, rays, sound and the fire state,
  /// then (when `pump`) the pump state with the casing. Reloads when the magazine is empty.
  void pumpActionFire(bool pump);
  engine::Task setfire(bool pump);
  /// Writes the level's head-shot switch, when there is a level.
  static void setHeadShots(bool on);

  // ---- reload ----------------------------------------------------------------------------------
  bool reloadRefused() const;
  void startReload(const std::string& state, const engine::AudioClipPtr& sound);
  engine::Task setreload(float waitTime);
  engine::Task deactivateShell(float waitTime);
  /// Switching and climbing are held off while a reload runs.
  void holdInventory(bool held);

  // ---- hand-offs -------------------------------------------------------------------------------
  engine::Task setThrowGrenade();
  engine::Task setMelee();

  static bool soundOn();
  static bool button(const char* name);
  static bool triggerInput();
  bool animationPlaying() const;
  float stateSeconds(const std::string& state) const;

  float inaccuracy = 0.02f;
  float nextField = 65.0f, weaponnextfield = 32.0f;
  engine::Vec3 wantedrotation{0.0f};
  bool canaim = true, canfire = true, canreload = true;
  bool retract = false;
  bool isreloading = false;
  bool resumeReload = false;  // the gun was put away mid-reload: reload again when shown

  engine::Ref<raycastfire> weaponfirer;
  engine::Ref<playercontroller> playercontrol;
  engine::Ref<weaponselector> inventory;
  engine::Ref<camerarotate> cameracontroller;
  engine::Ref<engine::ClipPlayer> myanimation;
};

}  // namespace game
