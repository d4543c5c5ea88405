// What the UI hands to the renderer each frame: textured triangle batches in screen pixels.
// Depends only on engine/core (math, Image).
//
// The renderer gets the frame's list in its render phase through the source the app gives it
// (RenderSystem::setUiSource, which GameApp points at UiSystem::drawList()); the list is built on
// that call, so a headless run that never asks pays nothing.
// Batches are in back-to-front order (canvas sort order, then hierarchy order) and must be drawn in
// that order with alpha blending, no depth test and no face culling, over the whole window.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/mathx.h"

namespace engine {

struct UiVertex {
  Vec2 position;  // screen pixels, origin bottom-left, y up
  Vec2 uv;        // texture coordinates, (0,0) = top-left texel of the Image (its first row)
  Vec4 color;     // straight (not premultiplied) RGBA, multiplied with the texel
};

struct UiBatch {
  // Null = plain colour (sample as opaque white). Plain colour usually comes textured instead, from
  // a white block of the font atlas, so panels and labels share batches.
  std::shared_ptr<const Image> texture;
  std::vector<UiVertex> vertices;        // triangle list, 3 vertices per triangle
};

struct UiDrawList {
  Vec2 screenSize{0.0f};         // pixels; the projection maps [0,w]x[0,h] onto the window
  std::vector<UiBatch> batches;  // back to front

  size_t vertexCount() const {
    size_t n = 0;
    for (const UiBatch& b : batches) n += b.vertices.size();
    return n;
  }
};

}  // namespace engine
