// Keeps a blob shadow on the ground under its owner (a soldier, a zombie, a walker): each frame a
// ray goes down from just above the owner's feet; the disc lies on what it hits, across that
// surface, fainter and wider the higher the owner stands above it, and gone when nothing lies
// within reach below. While the renderer's blob shadows are off (the LOW preset, the battery
// saver), or there is no renderer (a headless run), no ray is cast at all.
// Depends on engine/core, engine/physics, engine/render (BlobShadow, RenderSystem).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/blob_shadow.h"

namespace game {

class GroundShadow : public engine::Component {
 public:
  /// Set in the builders: the disc's radius on the ground, its darkness there, and how high above
  /// the ground the owner may be before the disc has faded out.
  float radius = 0.55f;
  float opacity = 0.65f;
  float reach = 3.0f;
  /// The maps lay flat dressing without colliders (tracks, helipads, markings) up to this high on
  /// their floors, so the disc lies this far above what the ray hits, on top of any of it.
  static constexpr float kDressingHeight = 0.05f;

  /// Casts the ray and lays (or hides) the disc; the frame does this while blob shadows are drawn.
  void place();
  /// The disc this keeps (added to the owner when it wakes).
  engine::BlobShadow* blob() const { return blob_.get(); }

  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  bool drawn() const;

  engine::Ref<engine::BlobShadow> blob_;
};

}  // namespace game
