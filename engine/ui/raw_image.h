// RawImage: draws a whole texture (or a region given in texture coordinates), tinted by its
// colour, without sprite handling; used for pictures made at run time (render targets, captures).
// Depends on graphic.h and engine/core/image.h.
#pragma once

#include <memory>

#include "engine/core/image.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Image>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<const Image> t) { texture_ = std::move(t); }
  /// Region of the texture drawn, in texture coordinates (x, y from the top-left, width, height).
  const Vec4& uvRect() const { return uvRect_; }
  void setUvRect(const Vec4& r) { uvRect_ = r; }

  void populate(UiMeshBuilder& mesh, const UiFrame& frame) const override;

 private:
  std::shared_ptr<const Image> texture_;
  Vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
