// UiMeshBuilder: how graphics write their triangles into the frame's UiDrawList. Consecutive
// triangles with the same texture share one batch, so draw order is kept and batches stay few.
// Plain-colour triangles sample a white texel of a shared texture (the default font's atlas) when
// one is given, so plain panels and their labels draw in one batch. Depends on draw_list.h and
// ui_frame.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

/// Where plain colour is drawn from: an opaque white texel of a texture.
struct UiWhiteTexel {
  std::shared_ptr<const Image> texture;  // null: plain colour goes in untextured batches
  Vec2 uv{0.0f};
};

class UiMeshBuilder {
 public:
  /// Starts a fresh list in `out`, reusing its old batches' storage.
  explicit UiMeshBuilder(UiDrawList& out, UiWhiteTexel white = {});

  /// Texture of the triangles that follow (null = plain colour).
  void setTexture(std::shared_ptr<const Image> texture);
  /// A triangle already in screen pixels.
  void addTriangle(UiVertex a, UiVertex b, UiVertex c);
  /// A rect of `frame`'s local space, mapped to screen; `uv` corners as min (bottom-left of the
  /// rect) and max (top-right) texture coordinates.
  void addQuad(const UiFrame& frame, const Rect& local, const Rect& uv, const Vec4& color);

 private:
  UiBatch& batch();
  UiDrawList& out_;
  UiWhiteTexel white_;
  std::shared_ptr<const Image> texture_;
  bool plain_ = true;
  std::vector<UiBatch> spare_;
  size_t nextSpare_ = 0;
};

}  // namespace engine
