#include "engine/ui/ui_mesh.h"

namespace engine {

UiMeshBuilder::UiMeshBuilder(UiDrawList& out, UiWhiteTexel white)
    : out_(out), white_(std::move(white)), texture_(white_.texture), spare_(std::move(out.batches)) {
  out_.batches.clear();
}

void UiMeshBuilder::setTexture(std::shared_ptr<const Image> texture) {
  plain_ = !texture;
  texture_ = plain_ ? white_.texture : std::move(texture);
}

UiBatch& UiMeshBuilder::batch() {
  if (!out_.batches.empty() && out_.batches.back().texture == texture_) return out_.batches.back();
  UiBatch b;
  if (nextSpare_ < spare_.size()) {
    b = std::move(spare_[nextSpare_++]);
    b.vertices.clear();
  }
  b.texture = texture_;
  out_.batches.push_back(std::move(b));
  return out_.batches.back();
}

void UiMeshBuilder::addTriangle(UiVertex a, UiVertex b, UiVertex c) {
  if (plain_ && white_.texture) a.uv = b.uv = c.uv = white_.uv;
  std::vector<UiVertex>& v = batch().vertices;
  v.push_back(a);
  v.push_back(b);
  v.push_back(c);
}

void UiMeshBuilder::addQuad(const UiFrame& frame, const Rect& local, const Rect& uv, const Vec4& color) {
  const UiVertex bl{frame.toScreen(local.min), uv.min, color};
  const UiVertex br{frame.toScreen({local.max.x, local.min.y}), {uv.max.x, uv.min.y}, color};
  const UiVertex tr{frame.toScreen(local.max), uv.max, color};
  const UiVertex tl{frame.toScreen({local.min.x, local.max.y}), {uv.min.x, uv.max.y}, color};
  addTriangle(bl, br, tr);
  addTriangle(bl, tr, tl);
}

}  // namespace engine
