#include "game/quality/ground_shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"

namespace game {
namespace {

// The ray starts this far above the owner's feet, so a foot sunk a little into a slope still
// finds the ground under it.
constexpr float kRayStart = 0.5f;
// The disc spreads to this many times its radius as it fades out.
constexpr float kSpreadAtReach = 1.5f;

bool partOf(const engine::RaycastHit& hit, const engine::Transform& owner) {
  const engine::Transform* t = hit.transform();
  return t && t->isChildOf(owner);
}

}  // namespace

void GroundShadow::awake() {
  engine::BlobShadow* own = gameObject().getComponent<engine::BlobShadow>();
  blob_ = own ? own : &gameObject().addComponent<engine::BlobShadow>();
}

bool GroundShadow::drawn() const {
  const auto* render = gameObject().engine().system<engine::RenderSystem>();
  return render && render->blobShadows();
}

void GroundShadow::lateUpdate() {
  if (drawn()) place();
  else if (blob_) blob_->hide();
}

void GroundShadow::onDisable() {
  if (blob_) blob_->hide();
}

// The owner's own colliders (its hit zones) are skipped, and triggers never carry a shadow.
void GroundShadow::place() {
  if (!blob_) return;
  const engine::Vec3 feet = transform().position();
  const auto hits = engine::Physics::raycastAll(feet + engine::kUp * kRayStart, -engine::kUp, kRayStart + reach,
                                                engine::kAllLayers, engine::QueryTriggers::Ignore);
  const auto ground = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return !partOf(h, transform()); });
  if (ground == hits.end()) {
    blob_->hide();
    return;
  }
  const float rise = std::clamp((ground->distance - kRayStart) / std::max(reach, 1e-3f), 0.0f, 1.0f);
  blob_->place(ground->point + ground->normal * kDressingHeight, ground->normal, radius * (1.0f + (kSpreadAtReach - 1.0f) * rise), opacity * (1.0f - rise));
}

}  // namespace game
