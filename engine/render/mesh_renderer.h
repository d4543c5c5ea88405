// Draws a mesh with a material at its object's transform, on its object's layer. Renderers that
// share both mesh and material are instanced together. Depends on render/mesh.h, render/material.h.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  /// The shared material; changing it changes every renderer that shares it.
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;  // the next ownMaterial copies this one rather than editing it
  }
  /// A material of this renderer alone (copied from the shared one on first call), for per-object
  /// colour changes. The renderer then no longer batches with the others.
  Material& ownMaterial();

  /// World-space box around the mesh; empty bounds at the object's position without a mesh.
  Aabb worldBounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
