#include "game/player/raycastfire.h"

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/actors/body_parts_damage.h"
#include "game/core/game_layers.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"

namespace game {

namespace {

using engine::Vec3;

constexpr int kTurnFrom = -90, kTurnTo = 90;  // whole degrees, the top excluded
constexpr size_t kShotBlood = 1;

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

void raycastfire::update() {
  engine::RaycastHit hit;
  const engine::Transform& view = transform();
  const bool overEnemy = engine::Physics::raycast(view.position(), view.forward(), kCrosshairRange, hit, mask) &&
                         hit.gameObject() && isFlesh(hit.gameObject()->tag());
  playerDetected = overEnemy && keys::AutoShoot.get() == 1;
}

Vec3 raycastfire::spreadDirection(float spread) {
  const engine::Transform& view = transform();
  const float a = engine::Random::global().range(-spread, spread);
  const float b = engine::Random::global().range(-spread, spread);
  return view.forward() + view.up() * a + view.right() * b;
}

void raycastfire::firebullet() {
  const Vec3 forward = transform().forward();
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(transform().position(), spreadDirection(inaccuracy), range, hit, mask)) return;
  engine::GameObject* target = hit.gameObject();
  if (!target) return;
  push(hit, forward * force);
  target->sendMessageUpwards("Damage", damage);
  tracer(hit.point);
  impact(hit, *target);
  if (isFlesh(target->tag())) hitZone(*target);
  // A head the bullet camera may follow takes no follow-up; any other hit gets the fixed 50 upwards.
  if (!headShotTarget(*target)) target->sendMessageUpwards("Damage", kFollowUpDamage);
}

void raycastfire::hitZone(engine::GameObject& target) const {
  if (auto* zone = target.getComponent<BodyPartsDamage>()) zone->Damage(damage);
  target.sendMessage("Damage", damage);
}

bool raycastfire::headShotTarget(const engine::GameObject& target) {
  const bool canHeadShot = GameManager::instance && GameManager::instance->CanHeadShot;
  return canHeadShot && (target.layer() == layers::kHeadShotNow || target.tag() == "Head");
}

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
  renderer->setPosition(0, currentmuzzle ? currentmuzzle->position() : transform().position());
  renderer->setPosition(1, to);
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
