#include "engine/ui/ui_frame.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// What UI honours of the object's own Transform: scale and rotation about the pivot,
// seen straight on (rotations out of the screen plane foreshorten, as in an orthographic view).
glm::mat2 ownLinear(const Transform& t) {
  const Vec3 s = t.localScale();
  const Quat& q = t.localRotation();
  if (q == kIdentity) return glm::mat2(s.x, 0.0f, 0.0f, s.y);
  const glm::mat3 r = glm::mat3_cast(q);
  return glm::mat2(Vec2(r[0]) * s.x, Vec2(r[1]) * s.y);
}

UiFrame rootFrame(Vec2 screen, float scale) {
  UiFrame f;
  const Vec2 size = screen / scale;
  f.origin = screen * 0.5f;
  f.linear = glm::mat2(scale);
  f.rect = Rect{-size * 0.5f, size * 0.5f};
  return f;
}

}  // namespace

std::optional<Vec2> UiFrame::toLocal(Vec2 screen) const {
  const float det = glm::determinant(linear);
  if (std::abs(det) < 1e-12f) return std::nullopt;
  return glm::inverse(linear) * (screen - origin);
}

bool UiFrame::contains(Vec2 screen) const {
  const std::optional<Vec2> local = toLocal(screen);
  return local && rect.contains(*local);
}

Rect UiFrame::screenBounds() const {
  const Vec2 corners[4] = {toScreen(rect.min), toScreen({rect.max.x, rect.min.y}), toScreen(rect.max),
                           toScreen({rect.min.x, rect.max.y})};
  Rect r{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}

UiFrame childFrame(const UiFrame& parent, const RectTransform* rect, const Transform& transform) {
  UiFrame f;
  Vec2 pivotPosition{0.0f};
  if (rect)
    f.rect = rect->rectIn(parent.rect, &pivotPosition);
  else
    f.rect = parent.rect;  // a plain object groups its children over the parent's whole rect
  f.origin = parent.toScreen(pivotPosition);
  f.linear = parent.linear * ownLinear(transform);
  return f;
}

UiFrame childFrame(const UiFrame& parent, const GameObject& child) {
  const RectTransform* rt = child.getComponent<RectTransform>();
  return childFrame(parent, rt && rt->enabled() ? rt : nullptr, child.transform());
}

UiFrame insetFrame(const UiFrame& frame, const Rect& screenArea) {
  const std::optional<Vec2> a = frame.toLocal(screenArea.min);
  const std::optional<Vec2> b = frame.toLocal(screenArea.max);
  if (!a || !b) return frame;
  UiFrame inset = frame;
  inset.rect.min = glm::clamp(glm::min(*a, *b), frame.rect.min, frame.rect.max);
  inset.rect.max = glm::clamp(glm::max(*a, *b), frame.rect.min, frame.rect.max);
  return inset;
}

UiFrame canvasFrame(const Canvas& canvas, Vec2 screenSize) {
  return rootFrame(screenSize, canvas.scaleFactorFor(screenSize));
}

UiFrame frameOf(const GameObject& object) {
  if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas())
    return canvasFrame(*c, UiSystem::screenSizeOf(object.engine()));
  if (const Transform* p = object.transform().parent()) {
    const GameObject& parent = p->gameObject();
    const SafeArea* safe = parent.getComponent<SafeArea>();
    const UiFrame parentFrame = frameOf(parent);
    return childFrame(safe && safe->enabled() ? insetFrame(parentFrame, safe->screenArea()) : parentFrame, object);
  }
  return childFrame(rootFrame(UiSystem::screenSizeOf(object.engine()), 1.0f), object);
}

}  // namespace engine
