/*
 * Draws the chosen texture region as a single quad filling the frame's rect.
 */
#include "engine/ui/raw_image.h"

namespace engine {

void RawImage::populate(UiMeshBuilder& mesh, const UiFrame& frame) const {
  mesh.setTexture(texture_);
  // Rect's min is the bottom-left while uvRect_ counts y down from the top, so the default region
  // becomes min (0,1), max (1,0).
  const Rect uv{{uvRect_.x, uvRect_.y + uvRect_.w}, {uvRect_.x + uvRect_.z, uvRect_.y}};
  mesh.addQuad(frame, frame.rect, uv, drawColor());
}

}  // namespace engine
