// Slider: a value between a minimum and a maximum (optionally whole numbers) set from code, or by
// pressing and dragging along its slide area. It drives a fill rect (stretched from the start to
// the value) and a handle rect (pinned at the value). Depends on selectable.h, rect_transform.h,
// ui_event.h.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range; the value is clamped into it (notifying when it changes).
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d) { direction_ = d; updateVisuals(); }

  float value() const { return value_; }
  /// Clamps (and rounds, for whole numbers), then calls the value-changed handlers if it changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fillRect_.get(); }
  void setFillRect(RectTransform* r) { fillRect_ = r; updateVisuals(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* r) { handleRect_ = r; updateVisuals(); }

  void onEnable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  float sanitize(float v) const;
  void assign(float v, bool notify);
  void updateVisuals();
  void setFromPointer(Vec2 screenPoint);
  bool horizontal() const;
  bool reversed() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
