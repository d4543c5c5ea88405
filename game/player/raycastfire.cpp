#include "game/player/raycastfire.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/touch/touch_button.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "game/accessibility/crosshair_palette.h"
#include "game/accessibility/vibration.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/core/game_layers.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/playercontroller.h"

namespace game {

namespace {

using engine::Vec3;

constexpr int kTurnFrom = -90, kTurnTo = 90;  // whole degrees, the top excluded
constexpr size_t kShotBlood = 1;

void paint(const engine::Ref<engine::UiImage>& image, const engine::Vec4& colour) {
  if (image) image->setColor(colour);
}

template <class T> T* componentOnTagged(const char* tag) {
  engine::GameObject* o = engine::GameObject::findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}

void enable(engine::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

/// The rotation that turns the up axis onto `normal`.
engine::Quat upAlong(const Vec3& normal) {
  const float d = glm::dot(engine::kUp, normal);
  if (d < -0.9999f) return engine::angleAxis(180.0f, engine::kRight);
  const Vec3 c = glm::cross(engine::kUp, normal);
  return glm::normalize(engine::Quat(1.0f + d, c.x, c.y, c.z));
}

/// Normal-aligned, then turned a random whole number of degrees about its own up axis, so marks
/// side by side do not look stamped.
engine::Quat markRotation(const Vec3& normal) {
  const float turn = static_cast<float>(engine::Random::global().range(kTurnFrom, kTurnTo));
  return upAlong(normal) * engine::angleAxis(turn, engine::kUp);
}

}  // namespace

bool isFlesh(std::string_view surfaceTag) { return surfaceTag == "flesh" || surfaceTag == "Body"; }

void raycastfire::fire() {
  for (int i = 0; i < projectilecount; ++i) firebullet();
}

const engine::Prefab* raycastfire::impactFor(std::string_view surfaceTag) const {
  if (isFlesh(surfaceTag)) return impactblood.size() > kShotBlood ? &impactblood[kShotBlood] : nullptr;
  struct Surface {
    std::string_view tag;
    const engine::Prefab* impact;
  };
  const Surface surfaces[] = {{"concrete", &impactconcrete}, {"nodecal", &impactnodecal}, {"metal", &impactmetal},
                              {"wood", &impactwood},         {"water", &impactwater},     {"glass", &impactglass}};
  for (const Surface& s : surfaces)
    if (s.tag == surfaceTag) return s.impact;
  return nullptr;
}

// The HUD has one fire button, tagged "FireButton": unless the scene names others, it is both the
// button the head shot disables and the manual button automatic fire hides. It is looked up here
// because a scene being built cannot be searched by tag.
void raycastfire::start() {
  MyAudioPlayer = getComponent<engine::AudioSource>();
  if (!FireButton)
    if (engine::GameObject* fire = engine::GameObject::findWithTag("FireButton")) FireButton = *fire;
  if (!ShootingButton) ShootingButton = FireButton;
}

void raycastfire::update() {
  aimAtView();
  showShootingButton();
  const float dt = engine::Time::unscaledDeltaTime();
  bodyMarker_.tick(BodyHitMarker, dt);
  headMarker_.tick(HeadHitMarker, dt);
  if (GunCameraState) {
    GunCameraState = false;
    showGunCameras();
  }
}

void raycastfire::aimAtView() {
  const engine::Transform& view = transform();
  const bool hitSomething = engine::Physics::raycast(view.position(), view.forward(), kCrosshairRange, hit, mask);
  const engine::GameObject* target = hitSomething ? hit.gameObject() : nullptr;
  if (target && isFlesh(target->tag())) {
    showAimOverEnemy();
    return;
  }
  playerDetected = false;
  if (target) paint(RotateImage, crosshairColours().base);
  paint(AIM, crosshairColours().base);
  paint(AimEdges, crosshairColours().base);
}

void raycastfire::showAimOverEnemy() {
  paint(RotateImage, crosshairColours().alert);
  playerDetected = keys::AutoShoot.get() == 1;
  if (!playerDetected) {
    paint(AimEdges, crosshairColours().base);
    return;
  }
  paint(AimEdges, crosshairColours().alert);
  if (!AimEdges || !gameObject().engine().system<engine::TweenSystem>()) return;  // a bare engine: no animation
  // Each starts again once the last has run out: a tween replaced every frame would never move.
  if (!edgesShake_ || !edgesShake_->isActive())
    edgesShake_ = engine::shakeScale(AimEdges->transform(), kEdgesShakeSeconds, kEdgesShake);
  if (!edgesTurn_ || !edgesTurn_->isActive())
    edgesTurn_ = engine::rotateTo(AimEdges->transform(), kEdgesTurn, kEdgesTurnSeconds);
}

void raycastfire::showShootingButton() const {
  const bool manual = keys::AutoShoot.getOr(0) != 1 || !gunFiresOnItsOwn;
  if (ShootingButton && ShootingButton->activeSelf() != manual) ShootingButton->setActive(manual);
}

void raycastfire::hideBtn() {
  if (FireButton) FireButton->setActive(false);
}

void raycastfire::HitMarker::show(const engine::Ref<engine::GameObject>& marker) {
  if (!marker) return;
  left = kHitMarkerSeconds;
  marker->setActive(true);
}

void raycastfire::HitMarker::tick(const engine::Ref<engine::GameObject>& marker, float dt) {
  if (left <= 0.0f) return;
  left -= dt;
  if (left <= 0.0f) hide(marker);
}

void raycastfire::HitMarker::hide(const engine::Ref<engine::GameObject>& marker) {
  left = 0.0f;
  if (marker) marker->setActive(false);
}

void raycastfire::showHitMarker(const engine::GameObject& zone) {
  if (!zone.getComponent<BodyPartsDamage>()) return;
  const bool head = zone.tag() == "Head";
  // One marker at a time: the newest hit is the one that counts.
  (head ? bodyMarker_ : headMarker_).hide(head ? BodyHitMarker : HeadHitMarker);
  (head ? headMarker_ : bodyMarker_).show(head ? HeadHitMarker : BodyHitMarker);
  vibrateOnHit();
}

Vec3 raycastfire::spreadDirection(float spread) {
  const engine::Transform& view = transform();
  const float a = engine::Random::global().range(-spread, spread);
  const float b = engine::Random::global().range(-spread, spread);
  return view.forward() + view.up() * a + view.right() * b;
}

void raycastfire::firebullet() {
  const Vec3 forward = transform().forward();
  engine::RaycastHit shot;
  if (!engine::Physics::raycast(transform().position(), spreadDirection(inaccuracy), range, shot, mask)) return;
  engine::GameObject* target = shot.gameObject();
  if (!target) return;
  push(shot, forward * force);
  target->sendMessageUpwards("Damage", damage);
  tracer(shot.point);
  impact(shot, *target);
  if (isFlesh(target->tag())) hitZone(*target);
  showHitMarker(*target);
  if (headShotTarget(*target)) startBulletCamera(shot, *target);
  else target->sendMessageUpwards("Damage", kFollowUpDamage);
}

void raycastfire::hitZone(engine::GameObject& target) const {
  if (auto* zone = target.getComponent<BodyPartsDamage>()) zone->Damage(damage);
  target.sendMessage("Damage", damage);
}

// A head shot while the bullet camera runs is an ordinary hit: one sequence at a time, so the
// first one's restore cannot cut a second one short.
bool raycastfire::headShotTarget(const engine::GameObject& target) const {
  const bool canHeadShot = GameManager::instance && GameManager::instance->CanHeadShot;
  return canHeadShot && !bulletCameraRunning_ && (target.layer() == layers::kHeadShotNow || target.tag() == "Head");
}

void raycastfire::startBulletCamera(const engine::RaycastHit& shot, engine::GameObject& head) {
  bulletCameraRunning_ = true;
  enable(getComponent<engine::Camera>(), false);
  hideGunCameras();
  tempHead = head;
  freezePlayer(true);
  AlreadyAutoShoot = keys::AutoShoot.getOr(0) == 1;
  if (AlreadyAutoShoot) engine::logInfo("Active Back AutoShoot");
  keys::AutoShoot.set(0);
  if (FireButton) enable(FireButton->getComponent<engine::TouchButton>(), false);
  head.setLayer(layers::kHeadShotDone);
  if (BulletPosition) BulletPosition->lookAt(shot.point);
  launchBullet(shot, head);
  frozenEnemy_ = freezeEnemy(head);
  engine::Time::setTimeScale(kSlowMotion);
  startCoroutine(DestroySprite());
  startCoroutine(ActiveAutoBack());
}

void raycastfire::freezePlayer(bool frozen) const {
  enable(componentOnTagged<engine::CharacterController>("Player"), !frozen);
  enable(componentOnTagged<playercontroller>("Player"), !frozen);
}

// The gun camera draws the arms over the view; while the bullet flies the bullet's camera is the view.
void raycastfire::hideGunCameras() {
  for (engine::Camera* camera : gameObject().getComponentsInChildren<engine::Camera>())
    if (&camera->gameObject() != &gameObject() && camera->enabled()) {
      camera->setEnabled(false);
      hiddenGunCameras_.emplace_back(*camera);
    }
}

void raycastfire::showGunCameras() {
  for (const engine::Ref<engine::Camera>& camera : hiddenGunCameras_)
    if (camera) camera->setEnabled(true);
  hiddenGunCameras_.clear();
}

// Aimed at the point the ray struck rather than straight down the view, so a shot that hit the head
// through the spread does not send its bullet past it. A push through the bullet's centre keeps its
// camera from spinning.
void raycastfire::launchBullet(const engine::RaycastHit& shot, const engine::GameObject& head) {
  if (!Bullet) return;
  engine::GameObject& bullet = engine::instantiate(Bullet, transform().position(), transform().rotation());
  engine::logInfo("VelocityAding");
  const Vec3 toHit = shot.point - transform().position();
  const Vec3 heading = glm::length(toHit) > 0.0f ? glm::normalize(toHit) : transform().forward();
  if (auto* body = bullet.getComponentInChildren<engine::Rigidbody>())
    body->addForce(heading * engine::Time::deltaTime() * kBulletPush, engine::ForceMode::VelocityChange);
  bullet.transform().lookAt(head.transform().position());
}

raycastfire::FrozenEnemy raycastfire::freezeEnemy(engine::GameObject& head) {
  engine::GameObject& enemy = head.transform().root().gameObject();
  FrozenEnemy frozen;
  auto freeze = [](engine::Component* c) {
    enable(c, false);
    return c ? engine::Ref<engine::Component>(*c) : engine::Ref<engine::Component>();
  };
  frozen.animator = freeze(enemy.getComponentInChildren<engine::Animator>());
  frozen.agent = freeze(enemy.getComponentInChildren<engine::NavMeshAgent>());
  frozen.ai = freeze(enemy.getComponentInChildren<EnemyAIController>());
  return frozen;
}

engine::AudioSource* raycastfire::audioPlayer() {
  if (!MyAudioPlayer) MyAudioPlayer = getComponent<engine::AudioSource>();
  if (!MyAudioPlayer) {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    MyAudioPlayer = source;
  }
  return MyAudioPlayer.get();
}

engine::Task raycastfire::DestroySprite() {
  if (HeadShot && keys::Sound.get() == 1) {
    engine::AudioSource* player = audioPlayer();
    player->setClip(HeadShot);
    player->play();
  }
  if (GameManager::HeadShotVisual) engine::logInfo("BulletClone");
  GameManager::HeadShotVisual = true;
  co_await engine::WaitForSeconds(kHeadImageSeconds);
  if (HeadImage) HeadImage->setActive(false);
}

engine::Task raycastfire::ActiveAutoBack() {
  if (tempHead) tempHead->setLayer(layers::kHeadShotNow);
  co_await engine::WaitForSeconds(kRestoreSeconds);
  engine::logWarning("BackCamera On Miss Head Shot");
  freezePlayer(false);
  if (engine::GameObject* bullet = engine::GameObject::findWithTag("ActionBullet")) engine::GameObject::destroy(*bullet);
  restoreView();
  if (auto* fire = componentOnTagged<engine::TouchButton>("FireButton")) fire->setEnabled(true);
  if (hit.transform()) engine::logInfo("SetBack To The Head");
  // A bullet that missed leaves its enemy alive: set it going again instead of leaving a statue.
  for (const engine::Ref<engine::Component>& part : {frozenEnemy_.animator, frozenEnemy_.agent, frozenEnemy_.ai})
    if (part) part->setEnabled(true);
  frozenEnemy_ = {};
  engine::Time::setTimeScale(1.0f);
  bulletCameraRunning_ = false;
}

void raycastfire::restoreView() {
  if (engine::GameObject* view = engine::GameObject::findWithTag("MainCamera")) {
    view->setActive(true);
    enable(view->getComponent<engine::Camera>(), true);
  }
  showGunCameras();
}

engine::Task raycastfire::AutoShootActive() { co_await engine::WaitForSeconds(kAutoShootActiveSeconds); }

void raycastfire::fireMelee() {
  const Vec3 forward = transform().forward();
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(transform().position(), spreadDirection(kMeleeSpread), kMeleeRange, hit, mask)) return;
  engine::GameObject* target = hit.gameObject();
  if (!target) return;
  Raypos = target->transform();
  push(hit, forward * kMeleeForce);
  target->sendMessageUpwards("Damage", kMeleeDamage);
  const engine::Prefab* blood = impactblood.empty() ? nullptr : &impactblood.front();
  const engine::Prefab* mark = target->tag() == "flesh" ? blood : &impactmelee;
  if (mark) placeMark(*mark, hit, *target);
}

void raycastfire::push(const engine::RaycastHit& hit, const Vec3& by) const {
  if (hit.rigidbody) hit.rigidbody->addForceAtPosition(by, hit.point);
}

void raycastfire::tracer(const Vec3& to) {
  if (!lineprefab) return;
  engine::GameObject& line = engine::instantiate(lineprefab, transform().position(), transform().rotation());
  auto* renderer = line.getComponentInChildren<engine::LineRenderer>();
  if (!renderer) return;
  renderer->setPosition(0, tracerStart());
  renderer->setPosition(1, to);
}

// The gun is drawn by a camera of its own with a narrower field of view, so on screen its muzzle
// sits farther from the centre than the muzzle object is. The tracer starts where the muzzle is
// seen: the same depth along the view, the sideways offsets scaled by the two fields of view.
Vec3 raycastfire::tracerStart() const {
  if (!currentmuzzle) return transform().position();
  const Vec3 muzzle = currentmuzzle->position();
  const auto* view = getComponent<engine::Camera>();
  const engine::Camera* gun = cameraDrawing(currentmuzzle->gameObject());
  if (!view || !gun) return muzzle;
  const float widen = std::tan(glm::radians(view->fieldOfView() / 2)) / std::tan(glm::radians(gun->fieldOfView() / 2));
  Vec3 seen = transform().inverseTransformPoint(muzzle);
  seen.x *= widen;
  seen.y *= widen;
  return transform().transformPoint(seen);
}

/// The camera under the view that draws `object`'s layer and is not the view itself.
const engine::Camera* raycastfire::cameraDrawing(const engine::GameObject& object) const {
  for (const engine::Camera* camera : gameObject().getComponentsInChildren<engine::Camera>())
    if (&camera->gameObject() != &gameObject() && (camera->cullingMask() & engine::Layers::bit(object.layer())))
      return camera;
  return nullptr;
}

void raycastfire::impact(const engine::RaycastHit& hit, engine::GameObject& target) {
  const engine::Prefab* mark = impactFor(target.tag());
  if (mark) placeMark(*mark, hit, target);
  if (isFlesh(target.tag())) bloodSplash(hit);
}

void raycastfire::placeMark(const engine::Prefab& mark, const engine::RaycastHit& hit, engine::GameObject& target) {
  if (mark) impacts.admit(engine::instantiate(mark, hit.point, markRotation(hit.normal), &target.transform()));
}

void raycastfire::bloodSplash(const engine::RaycastHit& hit) {
  if (!BloodSplashPrefab) return;
  engine::GameObject& splash = engine::instantiate(BloodSplashPrefab, hit.point, engine::lookRotation(hit.normal));
  engine::GameObject::destroy(splash, kSplashSeconds);
}

}  // namespace game
