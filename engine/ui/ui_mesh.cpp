#include "engine/ui/ui_mesh.h"

namespace engine {

void UiMeshBuilder::setTexture(std::shared_ptr<const Image> texture) { texture_ = std::move(texture); }

UiBatch& UiMeshBuilder::batch() {
  if (out_.batches.empty() || out_.batches.back().texture != texture_) {
    out_.batches.push_back(UiBatch{texture_, {}});
  }
  return out_.batches.back();
}

void UiMeshBuilder::addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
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
