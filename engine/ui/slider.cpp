/*
 * Keeps a value within a range, shows it by moving the anchors of the fill and handle rects, and
 * turns a pointer position back into a value. Value changes go through assign, which sanitizes,
 * stores, updates the rects and then notifies. Pointer input gets there by way of setFromPointer
 * and setNormalizedValue.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  assign(value_, true);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  assign(value_, true);
}

float Slider::sanitize(float v) const {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // NaN compares false with both bounds, so a clamp cannot be relied on to catch it.
  if (std::isnan(v)) v = lo;
  v = clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::assign(float v, bool notify) {
  const float next = sanitize(v);
  const bool changed = next != value_;
  value_ = next;
  // Needed even when the value is unchanged, because the range may have moved: 5 is half of 0..10
  // but a quarter of 0..20. Handlers run last and so see the new value and rects.
  updateVisuals();
  if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::setValue(float v) { assign(v, true); }
void Slider::setValueWithoutNotify(float v) { assign(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0.0f;
  return clamp01(inverseLerp(min_, max_, value_));
}

void Slider::setNormalizedValue(float t) { setValue(lerpUnclamped(min_, max_, clamp01(t))); }

bool Slider::horizontal() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::updateVisuals() {
  const int axis = horizontal() ? 0 : 1;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    Vec2 lo{0.0f}, hi{1.0f};
    // At t = 0.25 a reversed fill spans 0.75..1 and a forward one 0..0.25.
    if (reversed()) lo[axis] = 1.0f - t;
    else hi[axis] = t;
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vec2 lo{0.0f}, hi{1.0f};
    lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
    handle->setAnchors(lo, hi);
  }
}

void Slider::setFromPointer(Vec2 screenPoint) {
  // The area the value runs along: the handle's parent, else the fill's parent.
  RectTransform* moving = handleRect_ ? handleRect_.get() : fillRect_.get();
  // With no rect assigned, or no parent to measure along, the value stays as it is.
  const Transform* areaTransform = moving ? moving->transform().parent() : nullptr;
  if (!areaTransform) return;
  const UiFrame area = frameOf(areaTransform->gameObject());
  const std::optional<Vec2> local = area.toLocal(screenPoint);
  if (!local) return;
  const int axis = horizontal() ? 0 : 1;
  const float span = area.rect.size()[axis];
  if (span <= 0.0f) return;
  const float t = clamp01(((*local)[axis] - area.rect.min[axis]) / span);
  setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Slider::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
  if (isInteractable()) setFromPointer(e.position);
}

}  // namespace engine
