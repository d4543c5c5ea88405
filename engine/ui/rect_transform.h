// RectTransform: places a UI element inside its parent's rect with anchors, a pivot, a position
// and a size, with the usual meanings:
//   - anchorMin/anchorMax are points of the parent rect (0,0 bottom-left .. 1,1 top-right); equal
//     anchors pin the element to one point, different ones stretch it with the parent;
//   - sizeDelta is the size beyond the anchor span (the size itself when the anchors meet);
//   - anchoredPosition is the pivot's offset from the anchor point (the anchors' span mixed by the
//     pivot);
//   - pivot is the element's own fixed point (0,0 bottom-left .. 1,1 top-right), also the centre
//     of the Transform's scale and rotation.
// Units are canvas units (the canvas scaler turns them into pixels). The Transform's position is
// not used; its local scale and rotation are (tweens shake and turn UI through them).
// A disabled RectTransform is ignored (the object fills its parent). Depends on engine/core and
// ui_frame.h; registers with UiSystem while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 a) { anchorMin_ = a; }
  void setAnchorMax(Vec2 a) { anchorMax_ = a; }
  void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
  void setPivot(Vec2 p) { pivot_ = p; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  /// Pins anchors and pivot to one point of the parent and sets position and size there.
  void place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
  /// Fills the parent rect exactly.
  void stretchToParent();

  /// The rect in local coordinates (relative to the pivot, canvas units), laid out now.
  Rect rect() const { return frame().rect; }
  /// Axis-aligned bounds on screen, in pixels (origin bottom-left), laid out now.
  Rect screenRect() const { return frame().screenBounds(); }
  Vec2 screenCentre() const { return frame().screenCentre(); }
  bool containsScreenPoint(Vec2 p) const { return frame().contains(p); }
  UiFrame frame() const;

  /// The local rect this element gets inside a parent rect (no scale or rotation applied), and
  /// the pivot's position in the parent's local coordinates.
  Rect rectIn(const Rect& parentRect, Vec2* pivotPosition) const;

  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
};

}  // namespace engine
