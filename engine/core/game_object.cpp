/*
 * Tracks whether objects are awake within their tree and tells the engine when that changes.
 * Switching an object on or off and re-parenting it both compare the awake state before and after
 * the edit, and call the engine only on a difference. Teardown marks spread down a tree and are
 * lifted from a part moved out of it. Lookups scan the engine's object list, and named messages
 * hold handles while receivers run, since those may destroy objects midway.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
  return Engine::current().createObject(std::move(name), parent);
}

GameObject* GameObject::find(std::string_view path) {
  // "A/B/C" gives the head "A" and leaves "B/C" to the transform's find. Without a slash the head
  // is the whole path, and an object at any depth can match.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* o : Engine::current().objects()) {
    if (o->name_ != head || o->dormant_ || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return o;
    if (o->transform_.parent()) continue;  // paths start at a root
    Transform* t = o->transform_.find(path.substr(slash + 1));
    // A root without an active match does not end the search: another root of the same name may
    // have one.
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  for (GameObject* o : Engine::current().objects())
    if (o->tag_ == tag && !o->dormant_ && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Engine::current().objects())
    if (o->tag_ == tag && !o->dormant_ && o->activeInHierarchy()) out.push_back(o);
  return out;
}

void GameObject::destroy(GameObject& object, float delay) { object.engine().destroy(object, delay); }
void GameObject::destroy(Component& component, float delay) {
  component.gameObject().engine().destroy(component, delay);
}
void GameObject::dontDestroyOnLoad(GameObject& object) { object.engine().keepAcrossLoads(object); }

void GameObject::setLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  ++layerChangeCount_;
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* t : transform_.children()) t->gameObject().setLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

// Dormancy is read from this object alone, the active flag and teardown mark from its ancestors
// too.
bool GameObject::awakeInHierarchy() const {
  if (dormant_) return false;
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.active_ || o.teardown_ != Teardown::None) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both states are false, so only
  // the flag is stored and no hooks are triggered.
  const bool was = awakeInHierarchy();
  active_ = active;
  hierarchyChanged(was);
}

void GameObject::hierarchyChanged(bool was) {
  const bool now = awakeInHierarchy();
  if (was && !now) engine_->deactivateTree(*this);
  else if (!was && now) engine_->wake(*this);
}

bool GameObject::inTeardown(const Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject().teardown_ != Teardown::None) return true;
  return false;
}

// Runs with the new parent already in place, so the caller has to pass the old parent and the
// awake state from before the move.
void GameObject::reparented(const Transform* oldParent, bool wasAwake) {
  ++engine_->treeEdits_;
  if (const Transform* p = transform_.parent()) adoptScene(p->gameObject().scene_);
  if (inTeardown(oldParent) && !inTeardown(transform_.parent())) {
    // Taken out of a doomed tree into a live place: it survives.
    std::vector<GameObject*> tree{this};
    // The list grows while it is walked, which would invalidate iterators, hence the index. Only
    // Doomed marks are lifted; a Destroyed one stays.
    for (size_t i = 0; i < tree.size(); ++i) {
      if (tree[i]->teardown_ == Teardown::Doomed) tree[i]->teardown_ = Teardown::None;
      for (Transform* t : tree[i]->transform_.children()) tree.push_back(&t->gameObject());
    }
  }
  // Comes after the marks are cleared, because the awake test reads them: an object asleep in the
  // doomed tree can now count as awake and be woken.
  hierarchyChanged(wasAwake);
}

void GameObject::markDoomed() {
  // A Destroyed mark is kept, so the record that onDestroy ran is not lost.
  if (teardown_ == Teardown::None) teardown_ = Teardown::Doomed;
  for (Transform* t : transform_.children()) t->gameObject().markDoomed();
}

void GameObject::adoptScene(int handle) {
  // Stopping here relies on children sharing their parent's scene.
  if (scene_ == handle) return;
  scene_ = handle;
  for (Transform* t : transform_.children()) t->gameObject().adoptScene(handle);
}

std::vector<Ref<GameObject>> GameObject::childHandles() const {
  std::vector<Ref<GameObject>> kids;
  kids.reserve(transform_.childCount());
  for (Transform* t : transform_.children()) kids.emplace_back(t->gameObject());
  return kids;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Done last, so hooks find the component owned and listed. The reference outlives the move,
  // since only the pointer to the component moved.
  if (awakeInHierarchy()) engine_->awakeAndEnable(ref);
}

// The handle is tested before any member is touched on each turn, because a receiver may destroy
// this object. The size is read afresh, so a component appended by a receiver gets the message
// too.
bool GameObject::deliver(std::string_view message, const MessageArg& arg) {
  bool answered = false;
  Ref<GameObject> self(this);
  // A receiver may switch the object off or destroy parts of it: an object off hears nothing more.
  for (size_t i = 0; self && awakeInHierarchy() && i < components_.size(); ++i) {
    Component& c = *components_[i];
    const MessageTable* table = c.messageTable();
    if (!table) continue;
    if (const auto* h = table->find(message)) answered |= (*h)(c, arg);
  }
  return answered;
}

bool GameObject::deliverDown(std::string_view message, const MessageArg& arg) {
  bool answered = deliver(message, arg);
  for (auto& k : childHandles())
    if (k) answered |= k->deliverDown(message, arg);
  return answered;
}

namespace {
bool report(bool answered, std::string_view message, const GameObject& o, SendMode mode) {
  if (!answered && mode == SendMode::RequireReceiver)
    logError("MESSAGE: \"{}\" has no receiver on \"{}\"", message, o.name());
  return answered;
}
}  // namespace

bool GameObject::sendMessage(std::string_view message, const MessageArg& arg, SendMode mode) {
  return report(deliver(message, arg), message, *this, mode);
}

bool GameObject::sendMessageUpwards(std::string_view message, const MessageArg& arg, SendMode mode) {
  bool answered = false;
  // The ancestors are fixed before the first delivery, so a receiver that re-parents this object
  // does not change who is asked; those destroyed meanwhile are skipped.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = &transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  for (auto& o : chain)
    if (o) answered |= o->deliver(message, arg);
  return report(answered, message, *this, mode);
}

bool GameObject::broadcastMessage(std::string_view message, const MessageArg& arg, SendMode mode) {
  return report(deliverDown(message, arg), message, *this, mode);
}

}  // namespace engine
