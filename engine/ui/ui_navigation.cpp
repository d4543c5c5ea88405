#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kStickPush = 0.5f;          // a stick past this counts as a press
constexpr float kStickFirstRepeat = 0.45f;  // seconds held before the focus moves again
constexpr float kStickRepeat = 0.18f;
constexpr float kSliderStep = 0.1f;         // of the slider's range per press
constexpr float kConeSlope = 2.0f;          // across per unit along: within about 63 degrees of the way

Vec2 unitOf(NavDirection d) {
  switch (d) {
    case NavDirection::Up: return {0.0f, 1.0f};
    case NavDirection::Down: return {0.0f, -1.0f};
    case NavDirection::Left: return {-1.0f, 0.0f};
    case NavDirection::Right: return {1.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

std::optional<NavDirection> dpadDirection(const Gamepads& pads) {
  if (pads.buttonDown(PadButton::DpadUp)) return NavDirection::Up;
  if (pads.buttonDown(PadButton::DpadDown)) return NavDirection::Down;
  if (pads.buttonDown(PadButton::DpadLeft)) return NavDirection::Left;
  if (pads.buttonDown(PadButton::DpadRight)) return NavDirection::Right;
  return std::nullopt;
}

std::optional<NavDirection> stickDirection(Vec2 stick) {
  if (std::max(std::abs(stick.x), std::abs(stick.y)) < kStickPush) return std::nullopt;
  if (std::abs(stick.x) > std::abs(stick.y)) return stick.x > 0.0f ? NavDirection::Right : NavDirection::Left;
  return stick.y > 0.0f ? NavDirection::Up : NavDirection::Down;
}

Vec2 centreOf(const GameObject& object) { return frameOf(object).screenCentre(); }

/// The best of `candidates` from `from` that way with at most `slope` across per unit along.
GameObject* bestThatWay(const std::vector<GameObject*>& candidates, const GameObject& from, NavDirection direction,
                      float slope) {
  const Vec2 origin = centreOf(from);
  const Vec2 unit = unitOf(direction);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* c : candidates) {
    if (c == &from) continue;
    const Vec2 d = centreOf(*c) - origin;
    const float along = glm::dot(d, unit);
    const float across = std::abs(d.x * unit.y - d.y * unit.x);
    if (along <= 1.0f || across > along * slope) continue;  // a pixel of slack for rows a hair apart
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

bool contains(const std::vector<GameObject*>& list, const GameObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

void UiNavigation::setEnabled(bool on) {
  enabled_ = on;
  if (!on) stickHeld_.reset();
}

NavInput UiNavigation::readPads(const Gamepads& pads, float dt) {
  NavInput in{dpadDirection(pads), pads.buttonDown(PadButton::A)};
  const std::optional<NavDirection> stick = stickDirection({pads.axis(PadAxis::LeftX), pads.axis(PadAxis::LeftY)});
  if (stick != stickHeld_) {
    stickHeld_ = stick;
    stickRepeatIn_ = kStickFirstRepeat;
    if (stick && !in.move) in.move = stick;
  } else if (stick && (stickRepeatIn_ -= dt) <= 0.0f) {
    stickRepeatIn_ += kStickRepeat;
    if (!in.move) in.move = stick;
  }
  return in;
}

void UiNavigation::update(UiSystem& ui, const NavInput& input) {
  if (!enabled_) return;
  if (input.any()) active_ = true;
  if (!active_) return;
  const std::vector<GameObject*> candidates = ui.navigableSelectables();
  GameObject* focus = ui.selected();
  if (!contains(candidates, focus)) {
    // A screen just came up (or the focus went): the start one takes it, and this input is spent.
    ui.setSelected(startOf(candidates, ui.screenSize() * 0.5f));
    return;
  }
  if (input.move && !stepSlider(*focus, *input.move))
    if (GameObject* next = nearest(candidates, *focus, *input.move)) ui.setSelected(next);
  if (input.confirm) confirm(*ui.selected());
}

GameObject* UiNavigation::nearest(const std::vector<GameObject*>& candidates, const GameObject& from,
                                  NavDirection direction) {
  // Those within the cone of the direction first; only when there are none, anything that way.
  for (const float slope : {kConeSlope, std::numeric_limits<float>::max()}) {
    GameObject* best = bestThatWay(candidates, from, direction, slope);
    if (best) return best;
  }
  return nullptr;
}

GameObject* UiNavigation::startOf(const std::vector<GameObject*>& candidates, Vec2 screenCentre) const {
  if (contains(candidates, startFocus_.get())) return startFocus_.get();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* c : candidates) {
    const float d = glm::length(centreOf(*c) - screenCentre);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

bool UiNavigation::stepSlider(GameObject& focus, NavDirection direction) const {
  Slider* slider = focus.getComponent<Slider>();
  if (!slider || (direction != NavDirection::Left && direction != NavDirection::Right)) return false;
  const bool horizontal = slider->direction() == SliderDirection::LeftToRight ||
                          slider->direction() == SliderDirection::RightToLeft;
  if (!horizontal) return false;
  const float sign = (direction == NavDirection::Right) == (slider->direction() == SliderDirection::LeftToRight) ? 1.0f : -1.0f;
  const float step = (slider->maxValue() - slider->minValue()) * kSliderStep;
  slider->setValue(slider->value() + sign * (slider->wholeNumbers() ? std::max(std::round(step), 1.0f) : step));
  return true;
}

void UiNavigation::confirm(GameObject& focus) {
  const Vec2 at = centreOf(focus);
  const PointerEventData e{-1, at, Vec2(0.0f), at, &focus};
  std::vector<Ref<Component>> handlers;  // a click may change the object's components
  for (const auto& c : focus.components())
    if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& c : handlers)
    if (c && c->isActiveAndEnabled()) dynamic_cast<PointerHandler*>(c.get())->onPointerClick(e);
}

}  // namespace engine
