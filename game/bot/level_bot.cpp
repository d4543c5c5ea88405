#include "game/bot/level_bot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/bot/cover_finder.h"
#include "game/bot/enemy_sight.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/camerarotate.h"
#include "game/player/gun_base.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/weaponselector.h"
#include "game/services/house_ads_screen.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vec3;

constexpr float kScanTurn = 4.0f;           // degrees a frame while no enemy stands
constexpr float kWalkWithinDegrees = 10.0f;  // facing the enemy this closely, walk
constexpr float kWalkStick = 0.5f;
constexpr float kBlockedStep = 0.03f;  // a walking frame covers about 0.08 m; less is being stopped
constexpr double kSidestepSeconds = 5.0;  // long enough to pass the end of a fence
constexpr uint64_t kTapGapFrames = 15;     // a tap takes two frames; the next waits for its effect
constexpr float kEnemyEye = 1.6f;          // metres over an enemy's feet that it looks from
constexpr float kMinCoverMove = 2.0f;      // a new cover is at least this far from where the bot stands
constexpr float kArrived = 0.25f;          // this near its spot, the bot is in cover
constexpr float kFightCoverReach = 10.0f;  // metres: farther cover is not run to under fire
constexpr double kCoverWalkSeconds = 8.0;  // a walk to cover taking longer is given up
constexpr double kCoverRetry = 1.0;        // seconds from a cover search in a fight to the next
constexpr float kNextCorner = 0.3f;        // path corners nearer than this are passed
constexpr int kStoppedFrames = 25;         // frames stopped on the way before a cover is given up

float yawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float pitchOf(const Vec3& d) { return glm::degrees(std::asin(engine::clamp(d.y, -1.0f, 1.0f))); }
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }
Vec3 flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(flat(a - b)); }
Vec3 eyeOf(const Vec3& enemyFeet) { return enemyFeet + engine::kUp * kEnemyEye; }
float playerHealth() { return playercontroller::instance ? playercontroller::instance->hitpoints : 0.0f; }

Input& input() { return *engine::Engine::current().system<Input>(); }

/// A rewarded advert's close button reads "SKIP" until the advert has played.
bool skippable(const GameObject& closeButton) {
  const engine::Transform* label = closeButton.transform().find("Text");
  const auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
  return text && text->text() == "SKIP";
}

}  // namespace

struct LevelBot::View {
  engine::Transform& eye;
  engine::Transform& body;
  const playerrotate& yaw;
  const camerarotate& pitch;
  weaponselector* inventory;
};

LevelBot::LevelBot(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

void LevelBot::sceneActivated() {
  levelCounted_ = false;
  lastFeet_.reset();
  sidestepFrames_ = 0;
  fightDecided_ = answeredOffer_ = false;
  nextGrenade_ = 0.0;
  tactic_ = Tactic::Open;
  nextCoverSearch_ = 0.0;
  healthMark_ = 0.0f;
}

void LevelBot::lateFrame(float) {
  noteLevelEnd();
  if (answerPanels() || killedEnough()) return release();
  GameObject* eye = GameObject::findWithTag("MainCamera");
  GameObject* player = GameObject::findWithTag("Player");
  const auto* yaw = player ? player->getComponent<playerrotate>() : nullptr;
  engine::Transform* pivot = eye ? eye->transform().parent() : nullptr;
  const auto* pitch = pivot ? pivot->gameObject().getComponent<camerarotate>() : nullptr;
  if (!yaw || !pitch || !player->activeInHierarchy() || !eye->activeInHierarchy()) return release();
  play({eye->transform(), player->transform(), *yaw, *pitch, player->getComponent<weaponselector>()});
}

// ---- panels and adverts ---------------------------------------------------------------------------

bool LevelBot::answerPanels() {
  if (GameObject* advert = GameObject::find(kHouseAdCloseName); advert && advert->activeInHierarchy()) {
    // A rewarded advert ("SKIP" until it has played) is watched to its end or skipped, by the seed;
    // a finished one, or an interstitial, is closed.
    if (!answeredOffer_) watchAdvert_ = decideWatch(), answeredOffer_ = true;
    if (!watchAdvert_ || !skippable(*advert)) tapIfShown(kHouseAdCloseName);
    return true;
  }
  if (GameObject* offer = GameObject::find("RevivePanel"); offer && offer->activeInHierarchy()) {
    if (!answeredOffer_) watchAdvert_ = decideWatch(), answeredOffer_ = true;
    if (!watchAdvert_) tapIfShown("ReviveCloseBtn");  // watched: the advert shows when the count ends
    return true;
  }
  answeredOffer_ = false;
  for (const char* button : {"PrivacyAcceptBtn", "DailyCloseBtn", "PlayBtn"})
    if (tapIfShown(button)) return true;
  if (walkSelectionScreens()) return true;
  for (const char* button : {"ClaimGunBtn", "GunSkipBtn", "NewNext", "NextBtn", "FailRetryBtn", "ResumeBtn"})
    if (tapIfShown(button)) return true;
  return GameManager::instance && GameManager::instance->levelSettled();
}

bool LevelBot::walkSelectionScreens() {
  if (tapIfShown("Character/NextBtn")) return true;
  // The saved mode's card while it is open, else the first map's, as a player would pick.
  const std::string savedCard = "ModeCard" + std::to_string(std::clamp(keys::ModeSelected.get(), 0, kModeCount - 1) + 1);
  const GameObject* lock = GameObject::find(savedCard + "/Lock");
  if (tapIfShown(lock && lock->activeInHierarchy() ? "ModeCard1" : savedCard.c_str())) return true;
  // SELECT shows only for an owned gun; the first gun is always owned.
  if (GameObject* shop = GameObject::find("GunsSelectionPanel"); shop && shop->activeInHierarchy())
    return tapIfShown("SelectBtn") || tapIfShown("GunBtn0");
  return tapIfShown("NextPlayButton");
}

bool LevelBot::killedEnough() const {
  return stopAfterKills >= 0 && GameManager::instance && GameManager::instance->kills() >= stopAfterKills;
}

bool LevelBot::tapIfShown(const char* name) {
  GameObject* target = GameObject::find(name);
  if (!target || !target->activeInHierarchy()) return false;
  if (!tapsPanels) return true;
  const uint64_t frame = engine_.clock().frameCount;
  if (frame < nextTapFrame_) return true;  // the last tap is still landing
  auto* ui = engine_.system<engine::UiSystem>();
  if (!ui || !ui->tap(*target)) return false;
  nextTapFrame_ = frame + kTapGapFrames;
  return true;
}

// ---- fighting ---------------------------------------------------------------------------------------

// In cover the bot holds until its time is up or an enemy shows (the spot no longer hides it:
// the enemies moved); out of cover it fights what it sees and seeks what it does not, taking
// cover when the fight hurts or, between fights, every kCoverGap seconds.
void LevelBot::play(const View& view) {
  const std::optional<Vec3> body = nearestBodyInSight(view.eye.position());
  const std::optional<Vec3> enemy = nearestLivingEnemy(view.body.position());
  healthMark_ = std::max(healthMark_, playerHealth());
  if (tactic_ == Tactic::ToCover) return goToCover(view, body, enemy);
  if (tactic_ == Tactic::InCover) {
    if (!body && engine::Time::time() < tacticUntil_) return holdCover(view, enemy);
    nextCoverSearch_ = engine::Time::time() + kCoverGap;  // peek out: on toward the enemy before the next cover
  }
  tactic_ = Tactic::Open;
  if (wantsCover(view, body.has_value(), enemy) && takeCover(view, *enemy, body.has_value()))
    return goToCover(view, body, enemy);
  if (body) return fight(view, *body);
  seek(view);
}

void LevelBot::fight(const View& view, const Vec3& body) {
  walk(0.0f, 0.0f);
  input().injectButton("Reload", false);
  aimAndFire(view, body);
  if (!fightDecided_) throwThisFight_ = chance(kGrenadeChance), fightDecided_ = true;
  maybeThrowGrenade(view, body);
}

/// Turns toward the body and holds the trigger while the crosshair is on it; true when it is.
bool LevelBot::aimAndFire(const View& view, const Vec3& body) {
  const Vec3 want = glm::normalize(body - view.eye.position()), have = view.eye.forward();
  turnToward(view, want);
  const bool onTarget = std::abs(wrap(yawOf(want) - yawOf(have))) < kOnTargetDegrees &&
                        std::abs(pitchOf(want) - pitchOf(have)) < kOnTargetDegrees;
  input().injectButton("Fire1", onTarget);
  return onTarget;
}

// ---- covers -----------------------------------------------------------------------------------------

/// In a fight: when it has cost kHurtStep hit points and the enemy is not at arm's length (a near
/// one follows into any cover). Between fights: every kCoverGap seconds while an enemy stands. A
/// search waits kCoverRetry after the last, found or not.
bool LevelBot::wantsCover(const View& view, bool inFight, const std::optional<Vec3>& enemy) {
  const double now = engine::Time::time();
  if (!enemy || now < nextCoverSearch_) return false;
  if (!inFight) {
    nextCoverSearch_ = now + kCoverGap;
    return true;
  }
  if (playerHealth() >= healthMark_ - kHurtStep || flatDistance(*enemy, view.body.position()) <= kCloseFight) return false;
  nextCoverSearch_ = now + kCoverRetry;
  return true;
}

/// Picks the spot to walk to: in a fight the nearest that hides the bot, within a short run;
/// between fights one that also brings it nearer the enemy.
bool LevelBot::takeCover(const View& view, const Vec3& enemy, bool inFight) {
  const auto* nav = engine_.system<engine::NavigationSystem>();
  if (!nav) return false;
  const Vec3 feet = view.body.position();
  CoverSearch search{.feet = feet,
                     .threatEye = eyeOf(enemy),
                     .eyeHeight = view.eye.position().y - feet.y,
                     .minMove = kMinCoverMove};
  if (inFight) search.radius = kFightCoverReach;
  else search.advance = 1.0f, search.within = flatDistance(feet, enemy) - kMinCoverMove;
  const std::optional<Vec3> spot = findCover(search, *nav);
  if (!spot) return false;
  cover_ = *spot;
  tactic_ = Tactic::ToCover;
  tacticUntil_ = engine::Time::time() + kCoverWalkSeconds;
  healthMark_ = playerHealth();
  lastFeet_.reset();
  stoppedFrames_ = 0;
  return true;
}

/// Walks to the cover spot, shooting at any enemy in sight on the way and otherwise facing the
/// nearest; once there it holds. A walk that takes too long, or that something stops, is given up.
void LevelBot::goToCover(const View& view, const std::optional<Vec3>& body, const std::optional<Vec3>& enemy) {
  input().injectButton("ThrowGrenade", false);
  const Vec3 feet = view.body.position();
  if (flatDistance(feet, cover_) < kArrived) {
    tactic_ = Tactic::InCover;
    tacticUntil_ = engine::Time::time() + kHideSeconds;
    ++coversTaken_;
    lastFeet_.reset();
    return holdCover(view, enemy);
  }
  const bool stopped = lastFeet_ && glm::length(feet - *lastFeet_) < kBlockedStep;
  stoppedFrames_ = stopped ? stoppedFrames_ + 1 : 0;
  lastFeet_ = feet;
  if (engine::Time::time() > tacticUntil_ || stoppedFrames_ > kStoppedFrames) {
    tactic_ = Tactic::Open;
    lastFeet_.reset();
    return walk(0.0f, 0.0f);
  }
  walkToward(view, cover_);
  if (body) {
    aimAndFire(view, *body);
    return;
  }
  input().injectButton("Fire1", false);
  if (enemy) turnToward(view, glm::normalize(eyeOf(*enemy) - view.eye.position()));
}

/// Stands in cover facing the nearest enemy, so that peeking out finds it in the sights; the
/// magazine is topped up meanwhile.
void LevelBot::holdCover(const View& view, const std::optional<Vec3>& enemy) {
  walk(0.0f, 0.0f);
  input().injectButton("Fire1", false);
  input().injectButton("ThrowGrenade", false);
  reloadBetweenFights(view);
  if (enemy) turnToward(view, glm::normalize(eyeOf(*enemy) - view.eye.position()));
}

/// Pushes the move stick toward the next corner of the mesh path to `point`, whichever way the
/// bot faces: forward and sideways shares of the way, as a thumb would.
void LevelBot::walkToward(const View& view, const Vec3& point) {
  const auto* nav = engine_.system<engine::NavigationSystem>();
  const Vec3 feet = view.body.position();
  Vec3 next = point;
  if (nav)
    for (const Vec3& corner : nav->findPath(feet, point).corners)
      if (flatDistance(corner, feet) > kNextCorner) {
        next = corner;
        break;
      }
  const Vec3 way = flat(next - feet), facing = flat(view.eye.forward());
  if (glm::length(way) <= 0.0f || glm::length(facing) <= 0.0f) return walk(0.0f, 0.0f);
  const Vec3 ahead = glm::normalize(facing), right{ahead.z, 0.0f, -ahead.x}, along = glm::normalize(way);
  walk(glm::dot(along, ahead) * kWalkStick, glm::dot(along, right) * kWalkStick);
}

void LevelBot::maybeThrowGrenade(const View& view, const Vec3& body) {
  const double now = engine::Time::time();
  const bool inReach = glm::length(body - view.eye.position()) < kGrenadeReach;
  const bool throwNow = throwThisFight_ && inReach && now >= nextGrenade_ && view.inventory && view.inventory->grenade > 0;
  input().injectButton("ThrowGrenade", throwNow);
  if (!throwNow) return;
  nextGrenade_ = now + kGrenadeGap;
  throwThisFight_ = false;
}

/// Nothing in sight: turns toward the nearest living enemy and walks once facing it, stepping
/// sideways for a while when something stops it; turns on the spot while no enemy stands. The
/// view levels out meanwhile, and a half-empty magazine is reloaded.
void LevelBot::seek(const View& view) {
  fightDecided_ = false;
  input().injectButton("Fire1", false);
  input().injectButton("ThrowGrenade", false);
  reloadBetweenFights(view);
  const Vec3 feet = view.body.position(), facing = view.eye.forward();
  const std::optional<Vec3> enemy = nearestLivingEnemy(feet);
  const float turn = enemy ? wrap(yawOf(*enemy - feet) - yawOf(facing)) * kGain : kScanTurn;
  input().injectAxis("Mouse X", turn / view.yaw.normalSens);
  input().injectAxis("Mouse Y", -pitchOf(facing) * kGain / view.pitch.normalSens);
  const bool walking = enemy && std::abs(turn) < kWalkWithinDegrees * kGain;
  const bool blocked = walking && lastFeet_ && glm::length(feet - *lastFeet_) < kBlockedStep;
  if (blocked && sidestepFrames_ == 0) sidestepFrames_ = static_cast<int>(kSidestepSeconds / engine_.config().fixedDeltaTime);
  if (sidestepFrames_ > 0) --sidestepFrames_;
  lastFeet_ = walking && sidestepFrames_ == 0 ? std::optional(feet) : std::nullopt;
  const bool sidestep = walking && sidestepFrames_ > 0;
  walk(walking && !sidestep ? kWalkStick : 0.0f, sidestep ? kWalkStick : 0.0f);
}

void LevelBot::reloadBetweenFights(const View& view) {
  const GunBase* gun = nullptr;
  if (view.inventory && view.inventory->currentWeapon() < static_cast<int>(view.inventory->GamePlayGuns.size()))
    if (const auto& held = view.inventory->GamePlayGuns[static_cast<size_t>(view.inventory->currentWeapon())])
      gun = held->gameObject().getComponent<GunBase>();
  input().injectButton("Reload", gun && gun->currentammo * 2 < gun->clipSize && gun->ammo > 0);
}

void LevelBot::turnToward(const View& view, const Vec3& direction) {
  const Vec3 have = view.eye.forward();
  input().injectAxis("Mouse X", wrap(yawOf(direction) - yawOf(have)) * kGain / view.yaw.normalSens);
  input().injectAxis("Mouse Y", (pitchOf(direction) - pitchOf(have)) * kGain / view.pitch.normalSens);
}

void LevelBot::walk(float forward, float sideways) {
  input().injectAxis("Vertical", forward);
  input().injectAxis("Horizontal", sideways);
}

void LevelBot::release() {
  walk(0.0f, 0.0f);
  input().injectAxis("Mouse X", 0.0f);
  input().injectAxis("Mouse Y", 0.0f);
  for (const char* button : {"Fire1", "Reload", "ThrowGrenade"}) input().injectButton(button, false);
}

// ---- the report -------------------------------------------------------------------------------------

void LevelBot::noteLevelEnd() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || levelCounted_ || !(gm->levelCompleted() || gm->levelFailed())) return;
  const BotReport now = report();
  levelCounted_ = true;
  done_ = now;
  done_.result = gm->levelCompleted() ? "won" : "lost";
  (gm->levelCompleted() ? done_.levelsWon : done_.levelsLost) += 1;
}

BotReport LevelBot::report() const {
  BotReport out = done_;
  out.coversTaken = coversTaken_;
  GameManager* gm = GameManager::instance.get();
  if (!gm || levelCounted_) return out;
  out.kills += gm->kills();
  out.headShots += gm->headShots();
  out.levelSeconds = engine::Time::timeSinceLevelLoad();
  out.health = playerHealth();
  out.result = "playing";
  return out;
}

std::string LevelBot::reportLine() const {
  const BotReport r = report();
  return fmt::format("AUTOPLAY: won {}, lost {}, kills {}, head shots {}, {:.1f} s, health {:.0f}, result {}, covers {}",
                     r.levelsWon, r.levelsLost, r.kills, r.headShots, r.levelSeconds, r.health, r.result,
                     r.coversTaken);
}

std::string LevelBot::reportJson() const {
  const BotReport r = report();
  const nlohmann::json j = {{"levelsWon", r.levelsWon}, {"levelsLost", r.levelsLost}, {"kills", r.kills},
                            {"headShots", r.headShots},  {"levelSeconds", r.levelSeconds}, {"health", r.health},
                            {"result", r.result}, {"coversTaken", r.coversTaken}};
  return j.dump();
}

}  // namespace game
