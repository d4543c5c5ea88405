// playercontroller: the first-person body of the player, next to its capsule CharacterController and
// playerrotate. Each frame it turns the "Horizontal"/"Vertical" axes and the "Jump"/"Crouch"
// buttons into walking, running, crouching (with a head-room check), jumping, falling and ladder
// climbing, plays the footstep loops of the ground it stands on (a short ray down reads the ground's
// surface tag) and the climb, jump and landing sounds, sets the arm and head animators and the eye
// height; it owns the hit points: regeneration, the health bar and text, the red damage overlay,
// hurt sounds, fall damage, the revive offer at 15 hit points or less and the level failure at 0.
// Enemies and hazards hurt it through Damage (also the "Damage" message); each hurt kicks the view
// through the "dorecoil" message to the pitch object. Depends on engine core/physics/audio/
// animation/ui, footstep_surfaces, playerrotate and GameManager.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/player/footstep_surfaces.h"

namespace game {

class playerrotate;

class playercontroller : public engine::Component {
 public:
  // ---- set in the scene ------------------------------------------------------------------------
  bool respondstoInput = true;  // false: no horizontal movement (won level, death)
  engine::Ref<engine::Transform> mycamera;  // only its yaw gives the movement axes
  float jumpHeight = 2.0f;                  // upward speed of a jump, units per second
  float jumpinterval = 1.5f;                // seconds between jumps, counted from the landing
  float maxhitpoints = 1000.0f;
  float hitpoints = 1000.0f;
  float regen = 100.0f;  // hit points per second while below the maximum
  engine::Ref<engine::Text> healthtext;
  engine::Ref<engine::UiImage> HealthBar;
  std::vector<engine::AudioClipPtr> hurtsounds;  // [0] is the one played last
  std::vector<engine::Ref<engine::RawImage>> painflashtexture;
  engine::Ref<engine::Transform> recoilCamera;  // carries camerarotate; also lowered when crouched
  std::string healthstring;
  float gravity = 20.0f;
  float normalspeed = 4.0f;
  float runspeed = 8.0f;
  float crouchspeed = 1.0f;
  float crouchHeight = 1.0f;
  float normalHeight = 2.0f;
  float camerahighposition = 1.75f;
  float cameralowposition = 0.9f;
  float dampTime = 2.0f;
  engine::Ref<engine::UiImage> DamageColor;
  engine::Vec3 localvelocity{0.0f};
  float climbspeed = 2.0f;
  bool canclimb = true;  // false while crouched (and while a reload runs)
  bool running = false;
  bool canrun = true;
  engine::Ref<engine::AudioSource> myAudioSource;   // footstep and climb loops
  engine::Ref<engine::AudioSource> myAudioSource2;  // hurt, landing and take-off (a jump's too)
  engine::AudioClipPtr walkloop, runloop, crouchloop;  // on plain ground: concrete, "nodecal", untagged
  std::vector<SurfaceSteps> surfacesteps;              // on ground that sounds otherwise, by its tag
  engine::AudioClipPtr climbloop, jumpclip, landclip;
  float falldamage = 0.0f;    // landing damage is airTime x falldamage x 2
  float falltreshold = 2.0f;  // airborne seconds above which a landing hurts
  engine::Ref<engine::Transform> weaponroot;
  engine::Ref<engine::Transform> head;
  engine::LayerMask mask = engine::kAllLayers;  // what blocks standing up

  // ---- written by Ladder while the player is in its volume -------------------------------------
  bool climbladder = false;
  engine::Quat ladderRotation = engine::kIdentity;
  engine::Vec3 ladderposition{0.0f};
  engine::Vec3 ladderforward{0.0f, 0.0f, 1.0f};
  engine::Vec3 climbdirection{0.0f, 1.0f, 0.0f};

  // ---- statics ---------------------------------------------------------------------------------
  static inline engine::Ref<playercontroller> instance;  // the enabled player
  static inline bool isTakingDamage = false;             // 2 s after a hurt sound starts
  static inline float temp = 0.0f;                       // last rounded health percentage

  void Damage(float damage);
  void HealthReceived();
  void CashReward() {}
  bool crouched() const { return crouching; }
  /// The surface tag of the ground last walked on; empty before the first step.
  const std::string& groundSurface() const { return groundTag; }

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  const engine::MessageTable* messageTable() const override;

 private:
  static constexpr float kHeadRoom = 2.2f;

  void readMovementAxes();
  void climb(float v);
  void walk(float h, float v);
  void walkGrounded();
  void jumpIfAsked();
  void playFootsteps();
  const engine::AudioClipPtr& footstepLoop() const;
  void fallThroughAir();
  float gaitSpeed() const;
  void checkHealth();
  void followEyeHeight();
  void animate();
  void animateOne(engine::Animator* animator, bool grounded, float moving);
  void moveAndLand();
  void regenerate();
  void fadeDamageOverlay();
  void crouchcheck();
  void playHurtSound();
  void setJumpFlag(bool jumping);
  bool soundOn() const;
  int roundedPercent() const;
  engine::Task DamageTrue();

  float nextjump = 1.2f;
  float speed = 0.0f;
  bool crouching = false;
  float cameranextposition = 0.0f;
  engine::Vec3 forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f};
  engine::Vec3 moveDirection{0.0f};
  float airTime = 0.0f;
  bool prevGrounded = false;
  float nextcheck = 0.0f;
  bool isRun = false;
  std::string groundTag;
  bool dead = false;
  engine::Ref<engine::Animator> weaponanimator, headanimator;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<playerrotate> rotatescript;
};

}  // namespace game
