// How a surface looks: a colour, an optional texture (an engine::Image), lit or unlit, an emitted
// colour that ignores lighting, and whether it blends. Renderers share materials by pointer;
// renderers with the same mesh and material are drawn together in one instanced call.
// Depends on engine/core (Image, math).
#pragma once

#include <memory>

#include "engine/core/image.h"
#include "engine/core/mathx.h"

namespace engine {

struct Material {
  Vec4 color{1.0f};
  std::shared_ptr<const Image> texture;  // null: the colour alone
  Vec2 textureScale{1.0f};               // repeats of the texture across the mesh's 0..1 coordinates
  bool lit = true;
  Vec3 emission{0.0f};
  bool transparent = false;  // blended after the opaque pass, without writing depth

  static std::shared_ptr<Material> make(const Vec4& color, bool lit = true) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->lit = lit;
    return m;
  }
};

}  // namespace engine
