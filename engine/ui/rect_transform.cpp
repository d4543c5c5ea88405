/*
 * Holds the anchor arithmetic that places an element in its parent, and registers the element with
 * the UiSystem while enabled. Frames are computed on request, so a changed setting shows in the
 * next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void RectTransform::place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

// The pivot is left alone: with no offset and no extra size, the result covers the parent whatever
// the pivot is.
void RectTransform::stretchToParent() {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  anchoredPosition_ = Vec2(0.0f);
  sizeDelta_ = Vec2(0.0f);
}

void RectTransform::onEnable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->addRect(*this);
}

void RectTransform::onDisable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->removeRect(*this);
}

UiFrame RectTransform::frame() const { return frameOf(gameObject()); }

// Along one axis, take a parent from 0 to 200, anchors 0 and 1, pivot 0, position 10 and sizeDelta
// -20: the size is 180, the pivot lands at 10 and the local rect is 0 to 180, leaving a margin of
// 10 at both ends.
Rect RectTransform::rectIn(const Rect& parentRect, Vec2* pivotPosition) const {
  const Vec2 lo = parentRect.at(anchorMin_);
  const Vec2 hi = parentRect.at(anchorMax_);
  const Vec2 size = (hi - lo) + sizeDelta_;
  *pivotPosition = lo + (hi - lo) * pivot_ + anchoredPosition_;
  return Rect{-pivot_ * size, (Vec2(1.0f) - pivot_) * size};
}

}  // namespace engine
