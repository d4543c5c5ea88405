#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr int kTapIdBase = 1000;  // clear of real finger ids
constexpr int kTapIds = 64;

bool hasPointerHandler(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

// Events go to the hit object, or bubble up to the nearest ancestor that handles pointers.
GameObject* handlerObjectFor(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (hasPointerHandler(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls `fn` on each pointer handler of the object. Handlers may hide or destroy things, so each
// one is checked again just before its call.
template <class Fn>
void dispatch(GameObject* object, Fn fn) {
  if (!object) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components())
    if (dynamic_cast<PointerHandler*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<PointerHandler*>(c));
}

GameObject* findByName(GameObject& object, std::string_view name) {
  if (!object.activeSelf()) return nullptr;
  if (object.name() == name) return &object;
  for (Transform* child : object.transform().children())
    if (GameObject* found = findByName(child->gameObject(), name)) return found;
  return nullptr;
}

const Canvas* rootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
  return root;
}

}  // namespace

UiSystem::UiSystem(Engine& engine, Vec2 screenSize) : engine_(engine), screenSize_(screenSize) {}

UiSystem* UiSystem::current() { return Engine::hasCurrent() ? Engine::current().system<UiSystem>() : nullptr; }

Vec2 UiSystem::screenSizeOf(const Engine& engine) {
  const UiSystem* ui = engine.system<UiSystem>();
  return ui ? ui->screenSize_ : Vec2(1920.0f, 1080.0f);
}

Rect UiSystem::safeRectOf(const Engine& engine) {
  const UiSystem* ui = engine.system<UiSystem>();
  return ui ? ui->safeRect() : Rect{Vec2(0.0f), screenSizeOf(engine)};
}

void UiSystem::reserveStrips(const Component& holder, const SafeAreaInsets& strips) {
  stripHolder_ = &holder;
  reserved_ = strips;
}

void UiSystem::releaseStrips(const Component& holder) {
  if (stripHolder_ != &holder) return;
  stripHolder_ = nullptr;
  reserved_ = {};
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::addRect(RectTransform& rect) { nodes_[&rect.gameObject()].rect = &rect; }

void UiSystem::removeRect(RectTransform& rect) {
  auto it = nodes_.find(&rect.gameObject());
  if (it == nodes_.end() || it->second.rect != &rect) return;
  it->second.rect = nullptr;
  forgetIfEmpty(rect.gameObject());
}

void UiSystem::addGraphic(Graphic& graphic) {
  std::vector<Graphic*>& list = nodes_[&graphic.gameObject()].graphics;
  if (std::find(list.begin(), list.end(), &graphic) == list.end()) list.push_back(&graphic);
}

void UiSystem::removeGraphic(Graphic& graphic) {
  auto it = nodes_.find(&graphic.gameObject());
  if (it == nodes_.end()) return;
  std::erase(it->second.graphics, &graphic);
  forgetIfEmpty(graphic.gameObject());
}

void UiSystem::addSafeArea(SafeArea& area) { nodes_[&area.gameObject()].safeArea = &area; }

void UiSystem::removeSafeArea(SafeArea& area) {
  auto it = nodes_.find(&area.gameObject());
  if (it == nodes_.end() || it->second.safeArea != &area) return;
  it->second.safeArea = nullptr;
  forgetIfEmpty(area.gameObject());
}

void UiSystem::forgetIfEmpty(const GameObject& object) {
  auto it = nodes_.find(&object);
  if (it != nodes_.end() && !it->second.rect && it->second.graphics.empty() && !it->second.safeArea) nodes_.erase(it);
}

const UiSystem::Node* UiSystem::node(const GameObject& object) const {
  auto it = nodes_.find(&object);
  return it == nodes_.end() ? nullptr : &it->second;
}

UiFrame UiSystem::childFrameOf(const UiFrame& parent, const GameObject& child) const {
  const Node* n = node(child);
  return childFrame(parent, n ? n->rect : nullptr, child.transform());
}

UiFrame UiSystem::contentFrame(const Node* n, const UiFrame& frame) const {
  return n && n->safeArea ? insetFrame(frame, n->safeArea->screenArea()) : frame;
}

// Front to back: later children lie on top of earlier ones, and every child on top of its parent.
GameObject* UiSystem::hitInTree(GameObject& object, const UiFrame& frame, Vec2 point) const {
  const Node* n = node(object);
  const UiFrame content = contentFrame(n, frame);
  const auto& children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject& child = (*it)->gameObject();
    if (!child.activeSelf()) continue;
    if (GameObject* hit = hitInTree(child, childFrameOf(content, child), point)) return hit;
  }
  if (!n) return nullptr;
  for (const Graphic* g : n->graphics)
    if (g->raycastTarget() && frame.contains(point)) return &object;
  return nullptr;
}

void UiSystem::drawTree(const GameObject& object, const UiFrame& frame, UiMeshBuilder& mesh) const {
  // A fully transparent graphic (an invisible touch area) still takes hits but is not drawn.
  const Node* n = node(object);
  if (n)
    for (const Graphic* g : n->graphics)
      if (g->drawColor().a > 0.0f) g->populate(mesh, frame);
  const UiFrame content = contentFrame(n, frame);
  for (const Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) drawTree(child->gameObject(), childFrameOf(content, child->gameObject()), mesh);
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return roots;
}

GameObject* UiSystem::hitTest(Vec2 screenPoint) const {
  const std::vector<Canvas*> canvases = sortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject& root = (*it)->gameObject();
    if (GameObject* hit = hitInTree(root, canvasFrame(**it, screenSize_), screenPoint)) return hit;
  }
  return nullptr;
}

const UiDrawList& UiSystem::drawList() {
  drawList_.screenSize = screenSize_;
  UiWhiteTexel white;
  if (const std::shared_ptr<const Font> font = Font::defaultFont()) white = {font->atlas(), font->whiteUv()};
  UiMeshBuilder mesh(drawList_, white);
  for (const Canvas* c : sortedCanvases()) drawTree(c->gameObject(), canvasFrame(*c, screenSize_), mesh);
  drawFocus(mesh);
  drawOverlay(mesh);
  return drawList_;
}

void UiSystem::drawOverlay(UiMeshBuilder& mesh) const {
  if (overlayText_.empty()) return;
  constexpr float kSizeOfHeight = 1.0f / 36.0f;  // 20 px at 720 lines: readable, small
  const float size = std::max(screenSize_.y * kSizeOfHeight, 8.0f);
  const float margin = size * 0.4f;
  UiFrame frame;
  frame.rect = Rect{{margin, 0.0f}, {screenSize_.x, screenSize_.y - margin}};
  Text text;  // laid out on its own: it belongs to no object
  text.setText(overlayText_);
  text.setFontSize(size);
  text.setWrap(false);
  const TextLayout layout = text.layout(frame.rect);
  if (layout.quads.empty()) return;
  const Rect backing{layout.bounds.min - margin * 0.5f, layout.bounds.max + margin * 0.5f};
  mesh.setTexture(nullptr);
  mesh.addQuad(frame, backing, Rect{}, Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  text.populate(mesh, frame);
}

void UiSystem::drawFocus(UiMeshBuilder& mesh) const {
  const GameObject* focus = selected_.get();
  if (!navigation_.active() || !focus || !focus->activeInHierarchy()) return;
  constexpr float kLineOfHeight = 1.0f / 160.0f;  // about 7 px at 1080 lines
  const float line = std::max(screenSize_.y * kLineOfHeight, 3.0f);
  const Rect b = frameOf(*focus).screenBounds();
  const Rect out{b.min - line, b.max + line};
  const Vec4 colour{1.0f, 0.84f, 0.2f, 1.0f};
  const UiFrame screen;  // identity: rects in screen pixels
  mesh.setTexture(nullptr);
  mesh.addQuad(screen, Rect{out.min, {out.max.x, b.min.y}}, Rect{}, colour);
  mesh.addQuad(screen, Rect{{out.min.x, b.max.y}, out.max}, Rect{}, colour);
  mesh.addQuad(screen, Rect{{out.min.x, b.min.y}, {b.min.x, b.max.y}}, Rect{}, colour);
  mesh.addQuad(screen, Rect{{b.max.x, b.min.y}, {out.max.x, b.max.y}}, Rect{}, colour);
}

std::vector<GameObject*> UiSystem::navigableSelectables() const {
  std::vector<GameObject*> out;
  for (const Canvas* c : sortedCanvases()) collectSelectables(c->gameObject(), out);
  return out;
}

void UiSystem::collectSelectables(const GameObject& object, std::vector<GameObject*>& out) const {
  const Selectable* s = object.getComponent<Selectable>();
  if (s && s->isInteractable()) {
    auto* self = const_cast<GameObject*>(&object);  // the list hands out objects to select
    if (handlerObjectFor(hitTest(frameOf(object).screenCentre())) == self) out.push_back(self);
  }
  for (const Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) collectSelectables(child->gameObject(), out);
}

void UiSystem::navigate() {
  Gamepads* pads = Gamepads::instance();
  if (!pads) return;
  navigation_.update(*this, navigation_.readPads(*pads, Time::unscaledDeltaTime()));
}

void UiSystem::setSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  selected_ = object;
  for (GameObject* o : {old, object})
    if (o)
      for (Selectable* s : o->getComponents<Selectable>()) s->refreshState();
}

GameObject* UiSystem::find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  for (const Canvas* c : sortedCanvases()) {
    GameObject& root = c->gameObject();
    if (slash == std::string_view::npos) {
      if (GameObject* found = findByName(root, nameOrPath)) return found;
    } else if (root.name() == nameOrPath.substr(0, slash)) {
      Transform* t = root.transform().find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

std::optional<Vec2> UiSystem::screenCentre(const GameObject& object) const {
  if (!rootCanvasOf(object)) return std::nullopt;
  return frameOf(object).screenCentre();
}

bool UiSystem::tap(const GameObject& object) {
  Input* input = engine_.system<Input>();
  const std::optional<Vec2> centre = screenCentre(object);
  if (!input || !centre || !object.activeInHierarchy()) return false;
  input->injectTap(*centre, kTapIdBase + nextTapId_);
  nextTapId_ = (nextTapId_ + 1) % kTapIds;
  return true;
}

bool UiSystem::tap(std::string_view nameOrPath) {
  const GameObject* object = find(nameOrPath);
  return object && tap(*object);
}

void UiSystem::beginFrame() {
  if (!engine_.system<Input>()) return;
  const std::vector<Pointer> pointers = Input::pointers();  // a copy: handlers may feed Input
  for (const Pointer& p : pointers) processPointer(p);
  // A pointer that vanished without an up (focus lost, device reset) is released without a click.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const bool seen = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == it->first; });
    if (seen) { ++it; continue; }
    PointerEventData e{it->first, it->second.pressPosition, Vec2(0.0f), it->second.pressPosition, nullptr};
    releasePointer(it->second, e, false);
    it = pointers_.erase(it);
  }
  navigate();
}

void UiSystem::sceneActivated() { pointers_.clear(); }

void UiSystem::processPointer(const Pointer& p) {
  if (p.phase == PointerPhase::Began && pointers_.count(p.id)) {
    PointerState& stale = pointers_[p.id];
    PointerEventData e{p.id, p.position, Vec2(0.0f), stale.pressPosition, stale.pressed.get()};
    releasePointer(stale, e, false);
    pointers_.erase(p.id);
  }
  PointerState& state = pointers_[p.id];
  if (p.phase == PointerPhase::Began) {
    state.pressPosition = p.position;
    navigation_.pointerPressed();
  }
  GameObject* target = handlerObjectFor(hitTest(p.position));
  PointerEventData e{p.id, p.position, p.delta, state.pressPosition, state.pressed.get()};
  moveHover(state, target, e);
  switch (p.phase) {
    case PointerPhase::Began:
      state.pressed = target;
      e.pressed = target;
      pressSelect(target);
      dispatch(target, [&](PointerHandler& h) { h.onPointerDown(e); });
      break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
      if (p.delta != Vec2(0.0f)) dispatch(state.pressed.get(), [&](PointerHandler& h) { h.onDrag(e); });
      break;
    case PointerPhase::Ended:
      releasePointer(state, e, target && target == state.pressed.get());
      pointers_.erase(p.id);
      break;
  }
}

void UiSystem::releasePointer(PointerState& state, const PointerEventData& e, bool clickable) {
  GameObject* pressed = state.pressed.get();
  dispatch(pressed, [&](PointerHandler& h) { h.onPointerUp(e); });
  if (clickable) dispatch(pressed, [&](PointerHandler& h) { h.onPointerClick(e); });
  // A lifted finger hovers nothing any more.
  dispatch(state.hovered.get(), [&](PointerHandler& h) { h.onPointerExit(e); });
  state.hovered.reset();
  state.pressed.reset();
}

void UiSystem::moveHover(PointerState& state, GameObject* handlerObject, const PointerEventData& e) {
  if (state.hovered.get() == handlerObject) return;
  dispatch(state.hovered.get(), [&](PointerHandler& h) { h.onPointerExit(e); });
  state.hovered = handlerObject;
  dispatch(handlerObject, [&](PointerHandler& h) { h.onPointerEnter(e); });
}

void UiSystem::pressSelect(GameObject* handlerObject) {
  const Selectable* s = handlerObject ? handlerObject->getComponent<Selectable>() : nullptr;
  setSelected(s && s->isInteractable() ? handlerObject : nullptr);
}

}  // namespace engine
