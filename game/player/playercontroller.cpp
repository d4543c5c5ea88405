#include "game/player/playercontroller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/mathx.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/accessibility/vibration.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/playerrotate.h"
#include "game/player/weaponselector.h"

namespace game {

namespace {

using engine::Input;
using engine::Time;
using engine::Vec3;

constexpr float kReviveHealth = 15.0f;
constexpr float kRunStick = 0.95f;        // forward stick travel that runs
constexpr float kMovingRatio = 0.1f;      // speed over gait speed that counts as moving
constexpr float kLadderSnap = 0.05f;      // closer than this to the ladder line: no pull
constexpr float kLandingQuiet = 0.8f;     // seconds without a second landing sound
constexpr float kEyeFollowRate = 4.0f;    // eye-height interpolation per second
constexpr float kOverlayFadeRate = 1.8f;  // damage-overlay fade per second
constexpr float kAnimatorStep = 0.1f;     // fixed step of the "speed" damping
constexpr float kHurtFlashSeconds = 2.0f;
constexpr float kRecoilPerDamage = 1.0f / 3.0f;
constexpr float kPickupHeal = 10.0f;
const engine::Vec4 kOverlayRed{0.9f, 0.0f, 0.0f, 0.3f};

/// The unit vector along `v`, or zero for a zero vector (a stick at rest).
Vec3 direction(const Vec3& v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : Vec3(0.0f);
}

/// Loops `clip` on `source`, switching clips only when it changes so a playing loop goes on.
void loop(engine::AudioSource& source, const engine::AudioClipPtr& clip, bool soundOn) {
  if (source.clip() != clip) source.setClip(clip);
  if (!source.isPlaying() && soundOn && clip) {
    source.setLoop(true);
    source.play();
  }
}

void playOnce(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
  if (source && clip) source->playOneShot(clip);
}

}  // namespace

void playercontroller::awake() {
  controller = getComponent<engine::CharacterController>();
  rotatescript = getComponent<playerrotate>();
  if (weaponroot) weaponanimator = weaponroot->gameObject().getComponent<engine::Animator>();
  if (head) headanimator = head->gameObject().getComponent<engine::Animator>();
  isTakingDamage = false;  // a flash left over from the last level must not show in this one
}

void playercontroller::onEnable() { instance = this; }

void playercontroller::start() {
  speed = normalspeed;
  cameranextposition = camerahighposition;
  if (painflashtexture.size() < 2) return;
  auto& rng = engine::Random::global();
  const int from = rng.range(0, 2), to = rng.range(0, 2);
  if (!painflashtexture[from] || !painflashtexture[to]) return;
  engine::Vec4 c = painflashtexture[from]->color();
  c.a = 0.0f;
  painflashtexture[to]->setColor(c);
}

bool playercontroller::soundOn() const { return keys::Sound.get() == 1; }

void playercontroller::update() {
  readMovementAxes();
  const float h = Input::getAxisRaw("Horizontal"), v = Input::getAxisRaw("Vertical");
  if (controller) localvelocity = transform().inverseTransformDirection(controller->velocity());
  isRun = v >= kRunStick;
  speed = isRun ? runspeed : normalspeed;
  if (controller) {
    const bool climbing = climbladder && !controller->isGrounded() && canclimb;
    if (auto* inventory = getComponent<weaponselector>()) inventory->hideweapons = climbing;  // gun away on a ladder
    if (climbing) climb(v);
    else walk(h, v);
  }
  checkHealth();
  followEyeHeight();
  animate();
  moveAndLand();
  regenerate();
  fadeDamageOverlay();
}

void playercontroller::readMovementAxes() {
  const engine::Transform& look = mycamera ? *mycamera : transform();
  forward = engine::eulerToQuat({0.0f, look.eulerAngles().y, 0.0f}) * engine::kForward;
  right = {forward.z, 0.0f, -forward.x};
}

void playercontroller::climb(float v) {
  airTime = 0.0f;
  crouching = false;
  if (myAudioSource) {
    if (glm::length(localvelocity) / speed >= kMovingRatio && soundOn()) loop(*myAudioSource, climbloop, true);
    else myAudioSource->stop();
  }
  const Vec3 toLadder = ladderposition - transform().position();
  const Vec3 pull = glm::length(toLadder) > kLadderSnap ? direction(toLadder) : Vec3(0.0f);
  if (rotatescript) {
    rotatescript->climbing = true;
    rotatescript->ladderforward = ladderforward;
  }
  moveDirection = (direction(climbdirection * v) + pull) * climbspeed;
}

void playercontroller::walk(float h, float v) {
  if (rotatescript) rotatescript->climbing = false;
  Vec3 targetVelocity = direction(right * h + forward * v);
  if (controller->isGrounded()) walkGrounded();
  else fallThroughAir();
  speed = gaitSpeed();
  running = !crouching && isRun;
  targetVelocity *= respondstoInput ? speed : 0.0f;
  moveDirection.x = targetVelocity.x;
  moveDirection.z = targetVelocity.z;
}

void playercontroller::walkGrounded() {
  airTime = 0.0f;
  if (Input::getButtonDown("Crouch")) crouchcheck();
  const float height = crouching ? crouchHeight : normalHeight;
  controller->height = height;
  controller->center = {0.0f, height * 0.5f, 0.0f};
  canrun = canclimb = !crouching;
  cameranextposition = crouching ? cameralowposition : camerahighposition;
  jumpIfAsked();
  playFootsteps();
}

void playercontroller::jumpIfAsked() {
  if (!Input::getButton("Jump") || Time::time() <= nextjump) {
    setJumpFlag(false);
    return;
  }
  moveDirection.y = jumpHeight;
  nextjump = Time::time() + jumpinterval;
  // The take-off after this frame's move sounds the jump. A second copy on the footstep source
  // would double it, and the pause of that source in the air would hold it and finish it on landing.
  setJumpFlag(true);
  if (crouching) crouchcheck();
}

void playercontroller::setJumpFlag(bool jumping) {
  if (weaponanimator) weaponanimator->setBool("jump", jumping);
  if (headanimator) headanimator->setBool("jump", jumping);
}

float playercontroller::gaitSpeed() const { return crouching ? crouchspeed : isRun ? runspeed : normalspeed; }

void playercontroller::playFootsteps() {
  if (!myAudioSource) return;
  if (glm::length(localvelocity) / gaitSpeed() < kMovingRatio) {
    myAudioSource->pause();
    return;
  }
  // On the rim of a ledge the ray down finds nothing; the ground is still what it was.
  if (std::string under = groundSurfaceUnder(transform().position(), controller.get(), mask); !under.empty())
    groundTag = std::move(under);
  loop(*myAudioSource, footstepLoop(), soundOn());
}

const engine::AudioClipPtr& playercontroller::footstepLoop() const {
  const FootstepLoops* ground = stepsOn(surfacesteps, groundTag);
  if (crouching) return ground ? ground->crouch : crouchloop;
  if (isRun) return ground ? ground->run : runloop;
  return ground ? ground->walk : walkloop;
}

void playercontroller::fallThroughAir() {
  airTime += Time::deltaTime();
  moveDirection.y -= gravity * Time::deltaTime();
  nextjump = Time::time() + jumpinterval;  // a jump waits jumpinterval after the landing
  if (myAudioSource) myAudioSource->pause();
}

void playercontroller::crouchcheck() {
  // The player's own capsule is not head room; anything else above within reach is.
  for (const engine::RaycastHit& hit :
       engine::Physics::raycastAll(transform().position(), engine::kUp, kHeadRoom, mask, engine::QueryTriggers::Ignore))
    if (hit.collider.get() != controller.get()) return;
  crouching = !crouching;
}

void playercontroller::checkHealth() {
  auto manager = GameManager::instance;
  if (!manager) return;
  if (hitpoints > 0.0f && hitpoints <= kReviveHealth) manager->OpenReviveOffer();
  if (hitpoints <= 0.0f) {
    manager->LevelFail();
    respondstoInput = false;
    dead = true;
  }
}

void playercontroller::followEyeHeight() {
  if (!recoilCamera) return;
  Vec3 eye = recoilCamera->localPosition();
  eye.y = engine::lerp(eye.y, cameranextposition, Time::deltaTime() * kEyeFollowRate);
  recoilCamera->setLocalPosition(eye);
}

void playercontroller::animate() {
  const bool grounded = controller && controller->isGrounded();
  const float moving = glm::length(localvelocity);
  animateOne(weaponanimator.get(), grounded, moving);
  animateOne(headanimator.get(), grounded, moving);
}

void playercontroller::animateOne(engine::Animator* animator, bool grounded, float moving) {
  if (!animator) return;
  animator->setBool("grounded", grounded);
  animator->setFloat("speed", moving, dampTime, kAnimatorStep);
}

void playercontroller::moveAndLand() {
  if (!controller) return;
  controller->move(moveDirection * Time::deltaTime());
  const bool grounded = controller->isGrounded();
  if (grounded && !prevGrounded) {
    if (airTime > falltreshold) Damage(airTime * falldamage * 2.0f);
    const bool stepsPlaying = myAudioSource && myAudioSource->isPlaying();
    if (!stepsPlaying && Time::time() > nextcheck && soundOn()) playOnce(myAudioSource2, landclip);
    nextcheck = Time::time() + kLandingQuiet;
  } else if (!grounded && prevGrounded && soundOn()) {
    playOnce(myAudioSource2, jumpclip);
  }
  prevGrounded = grounded;
}

int playercontroller::roundedPercent() const {
  return static_cast<int>(engine::roundHalfToEven(hitpoints / maxhitpoints * 100.0f));
}

void playercontroller::regenerate() {
  // The dead stay dead: the failure has been reported and no bar may fill up again.
  if (dead || hitpoints >= maxhitpoints) return;
  hitpoints += regen * Time::deltaTime();  // the last step may end just above the maximum
  const int percent = roundedPercent();
  temp = static_cast<float>(percent);
  healthstring = std::to_string(percent);
  if (healthtext) healthtext->setText(healthstring);
  if (HealthBar) HealthBar->setFillAmount(static_cast<float>(percent) / 100.0f);
}

void playercontroller::fadeDamageOverlay() {
  if (!DamageColor) return;
  if (isTakingDamage) {
    DamageColor->gameObject().setActive(true);
    DamageColor->setColor(kOverlayRed);
  } else {
    DamageColor->setColor(glm::mix(DamageColor->color(), engine::Vec4(0.0f),
                                   engine::clamp01(Time::deltaTime() * kOverlayFadeRate)));
  }
}

void playercontroller::Damage(float damage) {
  if (damage > 0.0f) vibrateOnDamage();
  if (recoilCamera) recoilCamera->gameObject().sendMessage("dorecoil", damage * kRecoilPerDamage);
  // Footsteps drown the hurt sound and its flash; the hit points go down all the same.
  const bool stepsPlaying = myAudioSource && myAudioSource->isPlaying();
  if (!stepsPlaying && hitpoints >= 0.0f && soundOn()) {
    isTakingDamage = true;
    startCoroutine(DamageTrue());
    playHurtSound();
  }
  hitpoints -= damage;
}

void playercontroller::playHurtSound() {
  // Slot 0 holds the clip played last, so the same cry never comes twice running.
  if (hurtsounds.size() < 2 || !myAudioSource2) return;
  auto& rng = engine::Random::global();
  const size_t i = static_cast<size_t>(rng.range(1, static_cast<int>(hurtsounds.size())));
  myAudioSource2->setClip(hurtsounds[i]);
  myAudioSource2->setPitch(0.9f + 0.1f * rng.value());
  myAudioSource2->play();
  std::swap(hurtsounds[0], hurtsounds[i]);
}

engine::Task playercontroller::DamageTrue() {
  co_await engine::WaitForSeconds(kHurtFlashSeconds);
  isTakingDamage = false;
}

void playercontroller::HealthReceived() {
  // A pickup heals a living player by a fixed amount, never past the maximum.
  engine::logInfo("Hit Point Before {}", hitpoints);
  if (!dead && hitpoints > 0.0f && hitpoints < maxhitpoints) {
    hitpoints = std::min(hitpoints + kPickupHeal, maxhitpoints);
    healthstring = std::to_string(roundedPercent());
    if (healthtext) healthtext->setText(healthstring);
    if (HealthBar) HealthBar->setFillAmount(static_cast<float>(roundedPercent()) / 100.0f);
  }
  engine::logInfo("Hit Point After {}", hitpoints);
  engine::logInfo("HealthCollected");
}

const engine::MessageTable* playercontroller::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("Damage", &playercontroller::Damage);
  return &table;
}

}  // namespace game
