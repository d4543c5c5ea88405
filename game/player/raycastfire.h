// raycastfire: the firing component of the player's view, on the main camera. Each shot casts
// `projectilecount` rays from the camera with random spread; a ray that hits pushes a rigid body,
// sends the "Damage" message up from the hit object, on a body zone also to the zone itself (its
// Damage, then the message to it alone), and unless it is a head the bullet camera may follow a
// fixed 50 up again (four deliveries on a body zone), draws a tracer from the muzzle and places an impact effect chosen by the hit collider's surface
// tag. Impacts stand at most kMaxImpacts at once, oldest first. A ray that reaches a hit zone flashes
// a hit marker (its own look for a head). Every frame a ray along the view colours the crosshair and
// raises `playerDetected` while an enemy body is under it and automatic fire is on; the manual fire
// button shows only while automatic fire is off. A melee strike casts one short ray.
// A head hit while head shots are allowed starts the bullet camera: the view goes off, a slow
// bullet with its own camera flies at the head at 0.6 speed, the player, the fire button and the
// enemy freeze, and after 4 s of game time everything comes back whether or not the bullet landed
// (a landing ends the slow motion at once, in the hit zone). Only one runs at a time.
// Depends on engine core/physics/render (LineRenderer, Camera)/audio/ui/tween/touch, the saved
// keys, CappedEffects, the hit zones and enemy AI (game/actors), the player and the level
// controller's CanHeadShot and HeadShotVisual.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "game/player/capped_effects.h"

namespace game {

class raycastfire : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FireButton;  // hideBtn deactivates it; the one tagged "FireButton" if unset
  float force = 500.0f;
  float damage = 50.0f;
  float range = 100.0f;
  engine::Ref<engine::UiImage> AIM;          // the crosshair's centre
  engine::Ref<engine::UiImage> AimEdges;     // its edges: shaken, turned and red over an enemy with automatic fire
  engine::Ref<engine::UiImage> RotateImage;  // red over any enemy body
  /// Everything but "Ignore Raycast", where ladder volumes and lying casings sit.
  engine::LayerMask mask = engine::kAllLayers & ~engine::Layers::mask({"Ignore Raycast"});
  int projectilecount = 1;
  float inaccuracy = 0.1f;  // largest sideways offset of a ray per unit forward
  engine::Prefab lineprefab;  // the tracer: a two-point LineRenderer
  engine::Ref<engine::Transform> currentmuzzle;  // set by the gun before each shot
  engine::Prefab impactconcrete, impactwood, impactwater, impactmetal, impactglass, impactnodecal;
  std::vector<engine::Prefab> impactblood;  // element 0: melee blood, element 1: shot blood
  engine::Prefab impactmelee;  // a melee strike on anything but flesh
  engine::Prefab BloodSplashPrefab;
  engine::Ref<engine::GameObject> ShootingButton;  // shown while automatic fire is off; FireButton if unset
  /// Set by the gun in hand when it is shown: false for a gun that fires only by its button, for
  /// which the fire button shows whatever automatic fire is set to (it could not fire otherwise).
  bool gunFiresOnItsOwn = true;
  engine::Ref<engine::Transform> Raypos;  // what the last melee strike hit
  engine::Ref<engine::GameObject> HeadImage;  // the head-shot banner, hidden a moment after a head shot
  engine::AudioClipPtr HeadShot;
  engine::Prefab Bullet;  // tagged "ActionBullet": a trigger on a rigid body, with its own camera
  engine::Ref<engine::Transform> BulletPosition;  // turned to face the head before the bullet leaves
  engine::Ref<engine::GameObject> BodyHitMarker, HeadHitMarker;  // flashed when a ray lands on a hit zone

  static constexpr float kCrosshairRange = 1000.0f;
  static constexpr float kSplashSeconds = 1.2f;
  static constexpr size_t kMaxImpacts = 64;
  static constexpr float kMeleeRange = 3.0f;
  static constexpr float kMeleeSpread = 0.1f;
  static constexpr float kMeleeForce = 500.0f;
  static constexpr float kMeleeDamage = 50.0f;
  static constexpr float kFollowUpDamage = 50.0f;  // sent after every ray that is not a head shot
  static constexpr float kHitMarkerSeconds = 0.25f;  // real time, so a pause does not leave one up
  static constexpr float kSlowMotion = 0.6f;
  static constexpr float kBulletPush = 400.0f;  // times the frame time: the bullet's speed
  static constexpr float kHeadImageSeconds = 1.5f;
  static constexpr float kRestoreSeconds = 4.0f;
  static constexpr float kAutoShootActiveSeconds = 3.0f;
  static constexpr engine::Vec3 kEdgesShake{0.0f, 1.0f, 0.0f};
  static constexpr float kEdgesShakeSeconds = 0.1f;
  static constexpr engine::Vec3 kEdgesTurn{180.0f, 0.0f, 0.0f};
  static constexpr float kEdgesTurnSeconds = 0.1f;
  /// True while an enemy body is under the crosshair and automatic fire is on.
  static inline bool playerDetected = false;
  /// Whether automatic fire was on when the last head-shot bullet left.
  static inline bool AlreadyAutoShoot = false;
  /// Cleared by a hit zone that survives the bullet, a moment after the landing.
  static inline bool BulletClonned = false;
  /// Raised by the hit zone when the bullet lands: the gun camera comes back with the view.
  static inline bool GunCameraState = false;
  /// Every impact effect of the running game, oldest first.
  static inline CappedEffects impacts{kMaxImpacts};

  /// One shot: `projectilecount` rays.
  void fire();
  /// One melee strike: a short ray with a little spread; blood on flesh, `impactmelee` elsewhere.
  void fireMelee();
  /// Deactivates the fire button.
  void hideBtn();
  /// The head-shot sound, the banner flag, and the banner hidden after kHeadImageSeconds.
  engine::Task DestroySprite();
  /// The bullet camera's fallback: after kRestoreSeconds everything the head shot froze comes back.
  engine::Task ActiveAutoBack();
  /// Started by the hit zones when the bullet lands: a pause of kAutoShootActiveSeconds, no more.
  static engine::Task AutoShootActive();
  /// True from a head shot until its fallback has restored everything.
  bool bulletCameraRunning() const { return bulletCameraRunning_; }
  /// The impact template for a surface tag; null for "Untagged" and unknown tags. Flesh takes the
  /// shot blood.
  const engine::Prefab* impactFor(std::string_view surfaceTag) const;

  void start() override;
  void update() override;

 private:
  /// What a head shot froze on the enemy, so a miss can set it going again.
  struct FrozenEnemy {
    engine::Ref<engine::Component> animator, agent, ai;
  };
  /// A marker shown for a moment.
  struct HitMarker {
    float left = 0.0f;
    void show(const engine::Ref<engine::GameObject>& marker);
    void tick(const engine::Ref<engine::GameObject>& marker, float dt);
    void hide(const engine::Ref<engine::GameObject>& marker);
  };

  void aimAtView();
  void showAimOverEnemy();
  void showShootingButton() const;
  void showHitMarker(const engine::GameObject& zone);
  void firebullet();
  engine::Vec3 spreadDirection(float spread);
  void push(const engine::RaycastHit& hit, const engine::Vec3& by) const;
  void tracer(const engine::Vec3& to);
  void impact(const engine::RaycastHit& hit, engine::GameObject& target);
  void placeMark(const engine::Prefab& mark, const engine::RaycastHit& hit, engine::GameObject& target);
  void bloodSplash(const engine::RaycastHit& hit);
  /// A body zone hit: the zone's own Damage, then the message to the hit object alone.
  void hitZone(engine::GameObject& target) const;
  /// True for a head the bullet camera may follow (head shots allowed, a head or a marked enemy).
  bool headShotTarget(const engine::GameObject& target) const;
  void startBulletCamera(const engine::RaycastHit& shot, engine::GameObject& head);
  void freezePlayer(bool frozen) const;
  void hideGunCameras();
  /// Where the muzzle is seen in the main view (the gun camera draws it with its own field of view).
  engine::Vec3 tracerStart() const;
  const engine::Camera* cameraDrawing(const engine::GameObject& object) const;
  void showGunCameras();
  void launchBullet(const engine::RaycastHit& shot, const engine::GameObject& head);
  static FrozenEnemy freezeEnemy(engine::GameObject& head);
  void restoreView();
  engine::AudioSource* audioPlayer();

  engine::Ref<engine::AudioSource> MyAudioPlayer;
  engine::RaycastHit hit;  // the crosshair's last hit
  engine::Ref<engine::GameObject> tempHead;
  std::vector<engine::Ref<engine::Camera>> hiddenGunCameras_;
  FrozenEnemy frozenEnemy_;
  bool bulletCameraRunning_ = false;
  HitMarker bodyMarker_, headMarker_;
  engine::Ref<engine::Tween> edgesShake_, edgesTurn_;
};

/// Whether a surface tag is an enemy's flesh.
bool isFlesh(std::string_view surfaceTag);

}  // namespace game
