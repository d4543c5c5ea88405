// UiImage (the UI "Image" widget; named apart from the CPU engine::Image it draws) and Sprite.
// An image draws its sprite, or plain colour without one, either whole or filled in part: the fill
// amount (0..1) cuts it horizontally, vertically or radially (a full turn) from a chosen origin.
// Depends on graphic.h and engine/core/image.h.
#pragma once

#include <memory>

#include "engine/core/image.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A picture, or a part of one, drawn by UI images.
struct Sprite {
  std::shared_ptr<const Image> texture;
  /// Pixel rect inside the texture (x, y from the top-left, width, height); zero size = whole.
  Vec4 pixelRect{0.0f};

  /// The texture coordinates of the sprite's area: min = bottom-left corner, max = top-right.
  Rect uvRect() const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any of the
/// four (the edge the sweep starts from, measured from the centre).
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage : public Graphic {
 public:
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool cw) { fillClockwise_ = cw; }
  float fillAmount() const { return fillAmount_; }
  /// Stored clamped to [0, 1]; a value that is not a number reads as 0.
  void setFillAmount(float amount);
  /// Makes this a filled image with the given method and origin.
  void setFilled(FillMethod method, FillOrigin origin, float amount);

  void populate(UiMeshBuilder& mesh, const UiFrame& frame) const override;

 private:
  void populateLinear(UiMeshBuilder& mesh, const UiFrame& frame, const Rect& uv) const;
  void populateRadial(UiMeshBuilder& mesh, const UiFrame& frame, const Rect& uv) const;

  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
