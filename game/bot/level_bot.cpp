#include "game/bot/level_bot.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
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

float yawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float pitchOf(const Vec3& d) { return glm::degrees(std::asin(engine::clamp(d.y, -1.0f, 1.0f))); }
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

bool alive(const GameObject& enemy) {
  const auto* health = enemy.getComponent<EnemyDamageController>();
  return health && !health->dead() && enemy.activeInHierarchy();
}

/// The body zone of the nearest living enemy that a ray from `from` reaches first.
std::optional<Vec3> nearestBodyInSight(const Vec3& from) {
  std::optional<Vec3> best;
  float bestDistance = 1e9f;
  for (GameObject* enemy : GameObject::findGameObjectsWithTag("Enemy")) {
    if (!alive(*enemy)) continue;
    for (auto* zone : enemy->getComponentsInChildren<BodyPartsDamage>()) {
      if (zone->gameObject().tag() != "Body") continue;
      const Vec3 at = zone->transform().position();
      const float distance = glm::length(at - from);
      engine::RaycastHit hit;
      const bool seen = distance > 0.0f && engine::Physics::raycast(from, (at - from) / distance, distance + 1.0f, hit) &&
                        hit.gameObject() == &zone->gameObject();
      if (seen && distance < bestDistance) bestDistance = distance, best = at;
    }
  }
  return best;
}

std::optional<Vec3> nearestLivingEnemy(const Vec3& from) {
  std::optional<Vec3> best;
  for (GameObject* enemy : GameObject::findGameObjectsWithTag("Enemy")) {
    if (!alive(*enemy)) continue;
    const Vec3 at = enemy->transform().position();
    if (!best || glm::length(at - from) < glm::length(*best - from)) best = at;
  }
  return best;
}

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
    if (!answeredOffer_) watchAdvert_ = chance(kWatchChance), answeredOffer_ = true;
    if (!watchAdvert_ || !skippable(*advert)) tapIfShown(kHouseAdCloseName);
    return true;
  }
  if (GameObject* offer = GameObject::find("RevivePanel"); offer && offer->activeInHierarchy()) {
    if (!answeredOffer_) watchAdvert_ = chance(kWatchChance), answeredOffer_ = true;
    if (!watchAdvert_) tapIfShown("ReviveCloseBtn");  // watched: the advert shows when the count ends
    return true;
  }
  answeredOffer_ = false;
  for (const char* button : {"PlayBtn", "ClaimGunBtn", "GunSkipBtn", "NextBtn", "FailRetryBtn", "ResumeBtn"})
    if (tapIfShown(button)) return true;
  return GameManager::instance && GameManager::instance->levelSettled();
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

void LevelBot::play(const View& view) {
  const std::optional<Vec3> body = nearestBodyInSight(view.eye.position());
  if (body) return fight(view, *body);
  seek(view);
}

void LevelBot::fight(const View& view, const Vec3& body) {
  walk(0.0f, 0.0f);
  input().injectButton("Reload", false);
  const Vec3 want = glm::normalize(body - view.eye.position()), have = view.eye.forward();
  turnToward(view, want);
  const bool onTarget = std::abs(wrap(yawOf(want) - yawOf(have))) < kOnTargetDegrees &&
                        std::abs(pitchOf(want) - pitchOf(have)) < kOnTargetDegrees;
  input().injectButton("Fire1", onTarget);
  if (!fightDecided_) throwThisFight_ = chance(kGrenadeChance), fightDecided_ = true;
  maybeThrowGrenade(view, body);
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
  GameManager* gm = GameManager::instance.get();
  if (!gm || levelCounted_) return out;
  out.kills += gm->kills();
  out.headShots += gm->headShots();
  out.levelSeconds = engine::Time::timeSinceLevelLoad();
  out.health = playercontroller::instance ? playercontroller::instance->hitpoints : 0.0f;
  out.result = "playing";
  return out;
}

std::string LevelBot::reportLine() const {
  const BotReport r = report();
  return fmt::format("AUTOPLAY: won {}, lost {}, kills {}, head shots {}, {:.1f} s, health {:.0f}, result {}",
                     r.levelsWon, r.levelsLost, r.kills, r.headShots, r.levelSeconds, r.health, r.result);
}

std::string LevelBot::reportJson() const {
  const BotReport r = report();
  const nlohmann::json j = {{"levelsWon", r.levelsWon}, {"levelsLost", r.levelsLost}, {"kills", r.kills},
                            {"headShots", r.headShots},  {"levelSeconds", r.levelSeconds}, {"health", r.health},
                            {"result", r.result}};
  return j.dump();
}

}  // namespace game
