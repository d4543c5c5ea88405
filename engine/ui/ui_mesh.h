// UiMeshBuilder: how graphics write their triangles into the frame's UiDrawList. Consecutive
// triangles with the same texture share one batch, so draw order is kept and batches stay few.
// Depends on draw_list.h and ui_frame.h.
#pragma once

#include <memory>

#include "engine/ui/draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class UiMeshBuilder {
 public:
  explicit UiMeshBuilder(UiDrawList& out) : out_(out) {}

  /// Texture of the triangles that follow (null = plain colour).
  void setTexture(std::shared_ptr<const Image> texture);
  /// A triangle already in screen pixels.
  void addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  /// A rect of `frame`'s local space, mapped to screen; `uv` corners as min (bottom-left of the
  /// rect) and max (top-right) texture coordinates.
  void addQuad(const UiFrame& frame, const Rect& local, const Rect& uv, const Vec4& color);

 private:
  UiBatch& batch();
  UiDrawList& out_;
  std::shared_ptr<const Image> texture_;
};

}  // namespace engine
