/*
 * Collects raw events as they arrive and turns them, once a frame, into held states, edges and
 * eased axes that game code reads through static calls. Feeds and injections write to pending
 * maps, switches and contacts, which reads of the current frame do not look at. beginFrame moves
 * that data into per-frame copies and gives pointers their phases; afterBeginFrame saves the last
 * frame's values, then sums feeds, injections, bindings and sources into the InputFrame and
 * settles it. The two must run in that order, since composing uses what latching produced.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMousePointer = 0;

// Indexed by Key, so the order must match the enum. The assert below catches a missing name but
// not two swapped ones.
constexpr std::string_view kKeyNames[] = {
    "", "W", "A", "S", "D", "Q", "E", "R", "F", "G", "C", "V", "Space", "LeftShift", "LeftCtrl", "Escape",
    "Return", "Tab", "Up", "Down", "Left", "Right", "Num1", "Num2", "Num3", "Num4", "P", "M",
};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count), "one name per key");

constexpr std::string_view kMouseButtonNames[] = {"Left", "Right", "Middle"};
static_assert(std::size(kMouseButtonNames) == static_cast<size_t>(MouseButton::Count), "one name per button");

// Takes one frame's step from the previous eased value. With sensitivity 3 and dt 0.1 the step
// toward a target of 1 is 0.3; a target of 0 uses gravity instead. Without sensitivity the target
// is returned at once and gravity plays no part.
float ease(const AxisSettings& s, float from, float target, float dt) {
  if (s.delta || s.sensitivity <= 0.0f) return target;
  if (target == 0.0f) return moveTowards(from, 0.0f, s.gravity * dt);
  // A negative product means opposite signs: at 0.8 with a target of -1 the step starts from 0,
  // not 0.8.
  if (s.snap && from * target < 0.0f) from = 0.0f;
  return moveTowards(from, target, s.sensitivity * dt);
}

size_t keyIndex(Key k) { return static_cast<size_t>(k); }
// Guards the indexing of the key arrays; Unknown has a slot there but is refused too.
bool mappedKey(Key k) { return k > Key::Unknown && k < Key::Count; }
size_t mouseIndex(MouseButton b) { return static_cast<size_t>(b); }

// The map's transparent hash lets a string_view be looked up without building a std::string.
template <class V>
V* findIn(detail::NameMap<V>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

// Inserts a zero or default value under a new name, so callers can add to or set the result
// directly.
template <class V>
V& entry(detail::NameMap<V>& map, std::string_view name) {
  if (V* v = findIn(map, name)) return *v;
  return map.emplace(std::string(name), V{}).first->second;
}

}  // namespace

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < std::size(kKeyNames); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view keyName(Key key) { return mappedKey(key) ? kKeyNames[keyIndex(key)] : std::string_view(); }

MouseButton mouseButtonFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kMouseButtonNames); ++i)
    if (kMouseButtonNames[i] == name) return static_cast<MouseButton>(i);
  return MouseButton::Count;
}

// ---- InputFrame ---------------------------------------------------------------------------------

InputFrame::Axis& InputFrame::axis(std::string_view name) { return entry(axes_, name); }

InputFrame::Button& InputFrame::button(std::string_view name) { return entry(buttons_, name); }

void InputFrame::addAxis(std::string_view name, float value) { axis(name).target += value; }

void InputFrame::holdButton(std::string_view name) { button(name).held = true; }

// Entries stay in the maps because they also carry the axis settings and the previous values that
// easing and edges need.
void InputFrame::clear() {
  for (auto& [name, a] : axes_) a.target = 0.0f;
  for (auto& [name, b] : buttons_) b.held = false;
}

// Buttons go first because they add to the targets the second loop reads. A held button whose axis
// also got 0.5 has target 1.5, which gives raw 1, or 1.5 on a delta axis.
void InputFrame::settle(float dt) {
  for (auto& [name, b] : buttons_)
    if (b.held) axis(name).target += 1.0f;
  for (auto& [name, a] : axes_) {
    a.raw = a.settings.delta ? a.target : clamp(a.target, -1.0f, 1.0f);
    a.value = ease(a.settings, a.previous, a.raw, dt);
  }
}

void InputFrame::advance() {
  for (auto& [name, a] : axes_) a.previous = a.value;
  for (auto& [name, b] : buttons_) b.previous = b.held;
}

// ---- Input: reads -------------------------------------------------------------------------------

Input::Input() = default;

Input* Input::instance() { return Engine::hasCurrent() ? Engine::current().system<Input>() : nullptr; }

// Looks up without inserting, so asking for an unknown name leaves the frame unchanged. Null
// stands for both no Input and no such axis, and the callers read it as 0.
const InputFrame::Axis* Input::readAxis(std::string_view name) {
  Input* in = instance();
  if (!in) return nullptr;
  const auto& axes = in->frame_.axes_;
  auto it = axes.find(name);
  return it == axes.end() ? nullptr : &it->second;
}

const InputFrame::Button* Input::readButton(std::string_view name) {
  Input* in = instance();
  if (!in) return nullptr;
  const auto& buttons = in->frame_.buttons_;
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : &it->second;
}

float Input::getAxis(std::string_view name) {
  const InputFrame::Axis* a = readAxis(name);
  return a ? a->value : 0.0f;
}

float Input::getAxisRaw(std::string_view name) {
  const InputFrame::Axis* a = readAxis(name);
  return a ? a->raw : 0.0f;
}

bool Input::getButton(std::string_view name) {
  const InputFrame::Button* b = readButton(name);
  return b && b->held;
}

bool Input::getButtonDown(std::string_view name) {
  const InputFrame::Button* b = readButton(name);
  return b && b->held && !b->previous;
}

bool Input::getButtonUp(std::string_view name) {
  const InputFrame::Button* b = readButton(name);
  return b && !b->held && b->previous;
}

bool Input::getKey(Key k) {
  Input* in = instance();
  return in && mappedKey(k) && in->keysHeld_[keyIndex(k)];
}

bool Input::getKeyDown(Key k) {
  Input* in = instance();
  return in && mappedKey(k) && in->keysHeld_[keyIndex(k)] && !in->keysPrevious_[keyIndex(k)];
}

bool Input::getKeyUp(Key k) {
  Input* in = instance();
  return in && mappedKey(k) && !in->keysHeld_[keyIndex(k)] && in->keysPrevious_[keyIndex(k)];
}

const std::vector<Pointer>& Input::pointers() {
  // The function returns a reference, so the empty list has to outlive the call.
  static const std::vector<Pointer> kNone;
  Input* in = instance();
  return in ? in->pointers_ : kNone;
}

bool Input::touchScreen() {
  const Input* in = instance();
  return in && in->touchScreen_;
}

bool Input::cursorLocked() { return cursorLockMode() == CursorLockMode::Locked; }

void Input::setCursorLocked(bool locked) {
  setCursorLockMode(locked ? CursorLockMode::Locked : CursorLockMode::None);
}

CursorLockMode Input::cursorLockMode() {
  Input* in = instance();
  return in ? in->lockMode_ : CursorLockMode::None;
}

void Input::setCursorLockMode(CursorLockMode mode) {
  if (Input* in = instance()) in->lockMode_ = mode;
}

bool Input::cursorVisible() {
  Input* in = instance();
  return !in || in->cursorVisible_;
}

void Input::setCursorVisible(bool visible) {
  if (Input* in = instance()) in->cursorVisible_ = visible;
}

void Input::setAxisSettings(std::string_view name, const AxisSettings& settings) {
  frame_.axis(name).settings = settings;
}

void Input::setBindings(InputBindings bindings) {
  // The old names are reset before the new settings are applied; the other way round, an axis
  // named in both sets would lose its new easing.
  for (const InputBindings::NamedAxis& a : bindings_.axes) setAxisSettings(a.name, {});
  bindings_ = std::move(bindings);
  for (const InputBindings::NamedAxis& a : bindings_.axes) setAxisSettings(a.name, a.settings);
  boundAxes_.clear();
  for (const InputBindings::KeyToAxis& k : bindings_.keyAxes) {
    // Dropping unmapped keys here is what lets anyKeyHeld index without a check.
    if (!mappedKey(k.key)) continue;
    auto it = std::find_if(boundAxes_.begin(), boundAxes_.end(), [&](const BoundAxis& b) { return b.axis == k.axis; });
    if (it == boundAxes_.end()) it = boundAxes_.insert(boundAxes_.end(), BoundAxis{.axis = k.axis});
    (k.side == InputBindings::Side::Positive ? it->positive : it->negative).push_back(k.key);
  }
}

// ---- Input: feeds and injection -----------------------------------------------------------------

void Input::Switch::press(bool on) {
  // Counts a change from up to down, not a repeated down. Otherwise a repeat followed by a release
  // before the next latch would hold the switch for one frame too many.
  if (on && !down) pressed = true;
  down = on;
}

// A press and release between two latches leaves down false but pressed true, so this frame reads
// held and the next one does not.
void Input::Switch::latch() {
  heldFrame = down || pressed;
  pressed = false;
}

void Input::feedAxis(std::string_view name, float value) { entry(pendingAxes_, name) += value; }

void Input::feedButton(std::string_view name, bool held) {
  bool& b = entry(pendingButtons_, name);
  // Once one feed holds the button, a later false in the same interval does not release it.
  b = b || held;
}

void Input::feedKey(Key k, bool down) {
  if (mappedKey(k)) keys_[keyIndex(k)].press(down);
}

void Input::feedMouseMotion(Vec2 delta) { pendingMouseDelta_ += delta; }

void Input::feedMouseButton(MouseButton button, bool down) {
  // Left is refused because its presses arrive as pointer 0; the upper bound also refuses Count,
  // which mouseButtonFromName returns for unknown text.
  if (button != MouseButton::Left && button < MouseButton::Count) mouseButtons_[mouseIndex(button)].press(down);
}

// Searches from the newest, since an id can have an ended contact still waiting to be reported and
// a newer one behind it. The pointer is into contacts_, so adding a contact can invalidate it.
Input::Contact* Input::latestContact(int id) {
  for (auto it = contacts_.rbegin(); it != contacts_.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

void Input::feedPointerDown(int id, Vec2 position) {
  if (id == kMousePointer) {
    // The role is fixed at the press and remembered, so that the release goes to the same place
    // even if the lock mode changes in between.
    mousePressIsPointer_ = lockMode_ != CursorLockMode::Locked;
    if (!mousePressIsPointer_) {
      mouseButtons_[mouseIndex(MouseButton::Left)].press(true);
      return;
    }
  }
  Contact* c = latestContact(id);
  if (c && !c->endPending) {  // a second down without an up in between: still the same contact
    c->position = position;
    return;
  }
  contacts_.push_back(Contact{.id = id, .pressPosition = position, .position = position, .reported = position});
}

void Input::feedPointerMove(int id, Vec2 position) {
  if (id == kMousePointer && !mousePressIsPointer_) return;
  Contact* c = latestContact(id);
  if (c && !c->endPending) c->position = position;
}

void Input::feedPointerUp(int id, Vec2 position) {
  // Tests the remembered role, not the current lock mode: a press made while locked and released
  // after unlocking must still let go of the Left switch.
  if (id == kMousePointer && !mousePressIsPointer_) {
    mouseButtons_[mouseIndex(MouseButton::Left)].press(false);
    mousePressIsPointer_ = true;
    return;
  }
  Contact* c = latestContact(id);
  if (!c || c->endPending) return;
  c->position = position;
  // The contact stays in the list until latchPointers has reported the end.
  c->endPending = true;
}

void Input::injectAxis(std::string_view name, float value) { entry(injectedAxes_, name).next = value; }

void Input::injectButton(std::string_view name, bool held) { entry(injectedButtons_, name).press(held); }

void Input::injectKey(Key k, bool down) {
  if (mappedKey(k)) injectedKeys_[keyIndex(k)].press(down);
}

// Both events land on one contact as two pending flags. Two taps in a row on one id make two
// contacts, reported as Began, Ended, Began, Ended over four frames.
void Input::injectTap(Vec2 position, int id) {
  feedPointerDown(id, position);
  feedPointerUp(id, position);
}

// ---- Input: sources -----------------------------------------------------------------------------

void Input::addSource(const InputSource& source) {
  // The address is kept, not a copy, so a source must be removed before it is destroyed. Adding it
  // twice still makes it contribute once.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Input::removeSource(const InputSource& source) { std::erase(sources_, &source); }

// ---- Input: the frame ---------------------------------------------------------------------------

void Input::beginFrame() {
  frameDt_ = Engine::hasCurrent() ? Engine::current().clock().unscaledDeltaTime : 0.0f;
  // After the swap the pending map holds the previous frame's values, so they are zeroed; the
  // names stay for reuse.
  std::swap(pendingAxes_, frameAxes_);
  for (auto& [name, v] : pendingAxes_) v = 0.0f;
  std::swap(pendingButtons_, frameButtons_);
  for (auto& [name, b] : pendingButtons_) b = false;
  frameMouseDelta_ = pendingMouseDelta_;
  pendingMouseDelta_ = Vec2(0.0f);
  // Taken once here, so a lock change before compose does not alter how this frame's motion is
  // treated.
  lockedThisFrame_ = lockMode_ == CursorLockMode::Locked;
  latchHolds();
  latchPointers();
}

void Input::afterBeginFrame() {
  // Must come before compose, which clears the held flags; afterwards the last frame's state would
  // be gone and no edge could be seen.
  frame_.advance();
  compose();
}

void Input::latchHolds() {
  keysPrevious_ = keysHeld_;
  for (size_t i = 0; i < kKeyCount; ++i) {
    keys_[i].latch();
    injectedKeys_[i].latch();
    keysHeld_[i] = keys_[i].heldFrame || injectedKeys_[i].heldFrame;
  }
  for (Switch& b : mouseButtons_) b.latch();
  for (auto& [name, s] : injectedButtons_) s.latch();
  // Runs after the latch, so a button pressed and released between frames keeps its entry for the
  // one frame it counts as held.
  std::erase_if(injectedButtons_, [](const auto& kv) { return !kv.second.heldFrame; });
  for (auto& [name, a] : injectedAxes_) a.frame = a.next;
  std::erase_if(injectedAxes_, [](const auto& kv) { return kv.second.frame == 0.0f; });
}

void Input::latchPointers() {
  // A contact outlives its Ended report until this next latch, which keeps a reused id from
  // showing Ended and Began in the same frame.
  std::erase_if(contacts_, [](const Contact& c) { return c.endReported; });
  pointers_.clear();
  for (size_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
    // A finger id reused before its last contact ended waits for that one to be reported first.
    auto earlier = std::find_if(contacts_.begin(), contacts_.begin() + static_cast<long>(i),
                                [&](const Contact& o) { return o.id == c.id; });
    if (earlier != contacts_.begin() + static_cast<long>(i)) continue;
    Pointer p{.id = c.id, .position = c.position, .delta = c.position - c.reported,
              .phase = PointerPhase::Stationary};
    // Begin is tested before end so that a quick tap shows both phases in turn. It reports the
    // press position: pressed at (10,10) and moved to (14,10) before the frame gives Began at
    // (10,10), then a delta of (4,0) in the next frame.
    if (c.beginPending) {
      p.position = c.pressPosition;
      p.delta = Vec2(0.0f);
      p.phase = PointerPhase::Began;
      c.beginPending = false;
    } else if (c.endPending) {
      p.phase = PointerPhase::Ended;
      c.endReported = true;
    } else if (p.delta != Vec2(0.0f)) {
      p.phase = PointerPhase::Moved;
    }
    c.reported = p.position;
    pointers_.push_back(p);
  }
}

void Input::compose() {
  frame_.clear();
  for (auto& [name, v] : frameAxes_) frame_.addAxis(name, v);
  for (auto& [name, held] : frameButtons_)
    if (held) frame_.holdButton(name);
  for (auto& [name, a] : injectedAxes_) frame_.addAxis(name, a.frame);
  for (auto& [name, s] : injectedButtons_)
    if (s.heldFrame) frame_.holdButton(name);
  addBound(frame_);
  // Sources write straight into the frame and must not add or remove sources while doing so, as
  // that would invalidate this loop.
  for (const InputSource* s : sources_) s->contribute(frame_);
  // Comes last because clamping applies to the whole sum, not to each contribution.
  frame_.settle(frameDt_);
}

bool Input::anyKeyHeld(const std::vector<Key>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return keysHeld_[keyIndex(k)]; });
}

void Input::addBound(InputFrame& frame) const {
  // Each side counts once however many of its keys are held: two positive keys give 1, and adding
  // a negative one gives 0.
  for (const BoundAxis& a : boundAxes_)
    frame.addAxis(a.axis, (anyKeyHeld(a.positive) ? 1.0f : 0.0f) - (anyKeyHeld(a.negative) ? 1.0f : 0.0f));
  // Unlike the axis keys, these bindings were not filtered in setBindings, so the key is checked
  // before indexing.
  for (const InputBindings::KeyToButton& b : bindings_.keyButtons)
    if (mappedKey(b.key) && keysHeld_[keyIndex(b.key)]) frame.holdButton(b.button);
  for (const InputBindings::MouseToButton& b : bindings_.mouseButtons)
    if (b.mouse < MouseButton::Count && mouseButtons_[mouseIndex(b.mouse)].heldFrame) frame.holdButton(b.button);
  if (!lockedThisFrame_) return;
  // At the default sensitivity, 30 pixels add 3.0, which settle cuts to 1 unless the axis is set
  // up as a delta axis.
  if (!bindings_.mouseXAxis.empty()) frame.addAxis(bindings_.mouseXAxis, frameMouseDelta_.x * mouseSensitivity_);
  if (!bindings_.mouseYAxis.empty()) frame.addAxis(bindings_.mouseYAxis, frameMouseDelta_.y * mouseSensitivity_);
}

}  // namespace engine
