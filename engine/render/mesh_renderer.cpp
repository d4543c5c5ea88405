/*
 * Computes world bounds, joins and leaves the renderer, and makes a private material on demand.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/registration.h"

namespace engine {

Material& MeshRenderer::ownMaterial() {
  // Copies once, then returns the same material until setMaterial clears the flag; without a
  // material it starts from a default one.
  if (!ownsMaterial_ || !material_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

Aabb MeshRenderer::worldBounds() const {
  const Mat4& m = transform().localToWorld();
  if (!mesh_) {
    const Vec3 p{m[3]};
    return {p, p};
  }
  return mesh_->bounds().transformed(m);
}

void MeshRenderer::onEnable() { detail::joinRenderer(*this); }
void MeshRenderer::onDisable() { detail::leaveRenderer(*this); }

}  // namespace engine
