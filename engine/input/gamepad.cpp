/*
 * Merges the state of all pads into one and feeds it to Input under the names set in the bindings.
 * The feed functions record raw state per pad as it arrives; beginFrame then latches it into a
 * snapshot for the frame and passes on the bound buttons, triggers, sticks and back key. The name
 * tables at the top translate between the enums and the words that scripts use.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Indexed by the enum's value, so the order has to match PadButton; the assertions below check
// only the number of names.
constexpr std::string_view kButtonNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick",
                                             "RightStick", "LeftShoulder", "RightShoulder", "DpadUp",
                                             "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::string_view kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
// fromName relies on this: a name it does not find gives index N, which has to equal Count.
static_assert(std::size(kButtonNames) == static_cast<size_t>(PadButton::Count));
static_assert(std::size(kAxisNames) == static_cast<size_t>(PadAxis::Count));

template <class E, size_t N>
E fromName(const std::string_view (&names)[N], std::string_view name) {
  const auto* it = std::find(std::begin(names), std::end(names), name);
  return static_cast<E>(it - std::begin(names));  // one past the end is Count
}

template <class E, size_t N>
std::string_view toName(const std::string_view (&names)[N], E e) {
  const auto i = static_cast<size_t>(e);
  return i < N ? names[i] : std::string_view{};
}

bool isTrigger(PadAxis a) { return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger; }

}  // namespace

PadButton padButtonFromName(std::string_view name) { return fromName<PadButton>(kButtonNames, name); }
std::string_view padButtonName(PadButton button) { return toName(kButtonNames, button); }
PadAxis padAxisFromName(std::string_view name) { return fromName<PadAxis>(kAxisNames, name); }
std::string_view padAxisName(PadAxis axis) { return toName(kAxisNames, axis); }

// Keeps the stick's direction and rescales its length so output starts at 0 on the zone's edge.
// With a zone of 0.2, (0.6, 0) has length 0.6, scales to 0.4 / 0.8 = 0.5 and returns (0.5, 0).
// Lengths above 1, as in the corners, are capped at 1.
Vec2 radialDeadZone(Vec2 stick, float deadZone) {
  // The upper limit of 0.95 keeps the divisor below away from zero.
  const float zone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.95f) : 0.0f;
  const float length = glm::length(stick);
  // With a zone of 0, `<=` still catches a centred stick, which would otherwise divide by a zero
  // length.
  if (!std::isfinite(length) || length <= zone) return Vec2(0.0f);
  const float scaled = std::min((length - zone) / (1.0f - zone), 1.0f);
  return stick * (scaled / length);
}

Gamepads::Gamepads() = default;

Gamepads* Gamepads::instance() { return Engine::hasCurrent() ? Engine::current().system<Gamepads>() : nullptr; }

Vec2 Gamepads::leftStick() const {
  return radialDeadZone({axis(PadAxis::LeftX), axis(PadAxis::LeftY)}, bindings_.deadZone);
}

Vec2 Gamepads::rightStick() const {
  return radialDeadZone({axis(PadAxis::RightX), axis(PadAxis::RightY)}, bindings_.deadZone);
}

void Gamepads::feedConnected(int id, std::string name) {
  names_[id] = std::move(name);
  // Reconnecting a known id updates its name but keeps its button and axis state.
  pads_.try_emplace(id);
}

void Gamepads::feedRemoved(int id) {
  names_.erase(id);
  // Dropping the state also lets go of whatever the pad held, as the next latch no longer sees it.
  pads_.erase(id);
}

void Gamepads::feedButton(int id, PadButton b, bool down) {
  if (b == PadButton::Count) return;
  PadState& pad = pads_[id];
  pad.down[index(b)] = down;
  // Stays set until the next latch even if the release arrives first, so a tap shorter than a
  // frame is still held for one.
  if (down) pad.pressed[index(b)] = true;
}

void Gamepads::feedAxis(int id, PadAxis a, float value) {
  if (a == PadAxis::Count || !std::isfinite(value)) return;
  pads_[id].axes[index(a)] = std::clamp(value, isTrigger(a) ? 0.0f : -1.0f, 1.0f);
}

// Has to run once per frame: a second call would overwrite previous_ and lose the short taps.
void Gamepads::latch() {
  previous_ = held_;
  held_.fill(false);
  axes_.fill(0.0f);
  for (auto& [id, pad] : pads_) {
    for (size_t b = 0; b < kButtonCount; ++b) {
      held_[b] = held_[b] || pad.down[b] || pad.pressed[b];
      pad.pressed[b] = false;
    }
    // The pad pushed furthest wins, whatever the sign: -0.8 on one and 0.5 on another give -0.8.
    for (size_t a = 0; a < kAxisCount; ++a)
      if (std::abs(pad.axes[a]) > std::abs(axes_[a])) axes_[a] = pad.axes[a];
  }
  const bool anyButton = std::find(held_.begin(), held_.end(), true) != held_.end();
  used_ = anyButton || leftStick() != Vec2(0.0f) || rightStick() != Vec2(0.0f) ||
          triggerHeld(PadAxis::LeftTrigger) || triggerHeld(PadAxis::RightTrigger);
}

void Gamepads::feedInput(Input& input) const {
  for (const auto& [b, name] : bindings_.buttons)
    if (button(b) && !name.empty()) input.feedButton(name, true);
  for (const auto& [trigger, name] : bindings_.triggers)
    if (triggerHeld(trigger) && !name.empty()) input.feedButton(name, true);
  const Vec2 move = leftStick();
  if (!bindings_.moveX.empty() && move.x != 0.0f) input.feedAxis(bindings_.moveX, move.x);
  if (!bindings_.moveY.empty() && move.y != 0.0f) input.feedAxis(bindings_.moveY, move.y);
  // The look stick sets a speed, so it is multiplied by the frame's unscaled time: a lookRate of
  // 100 at full tilt over 0.02 s feeds 2.
  const Vec2 look = rightStick() * (bindings_.lookRate * Time::unscaledDeltaTime());
  const float lookY = bindings_.invertLookY ? -look.y : look.y;
  if (!bindings_.lookX.empty() && look.x != 0.0f) input.feedAxis(bindings_.lookX, look.x);
  if (!bindings_.lookY.empty() && lookY != 0.0f) input.feedAxis(bindings_.lookY, lookY);
}

void Gamepads::beginFrame() {
  latch();
  Input* input = Input::instance();
  if (!input) return;
  feedInput(*input);
  const bool back = std::any_of(bindings_.backButtons.begin(), bindings_.backButtons.end(),
                                [&](PadButton b) { return button(b); });
  // Escape is fed only when the combined state changes, so pressing a second back button while one
  // is held sends nothing new.
  if (back != backHeld_) input->feedKey(Key::Escape, back);
  backHeld_ = back;
}

}  // namespace engine
