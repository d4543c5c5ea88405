#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;  // clocks are sums of frame times: forgive rounding

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<PreferenceStore> prefs)
    : config_(config), prefs_(prefs ? std::move(prefs) : makeMemoryPreferenceStore()), scenes_(*this) {
  clock_.fixedDeltaTime = config_.fixedDeltaTime;
  Random::global().seed(config_.seed);
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Teardown hooks must see this engine as current even when a newer one exists (an app replaced
  // by the next one is destroyed after it).
  Engine* const newest = g_current;
  g_current = this;
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_) {
    o->destroyQueued_ = true;  // teardown hooks can tell that everything is going
    if (!o->transform().parent()) roots.emplace_back(*o);
  }
  destroyAll(roots);
  std::vector<std::unique_ptr<GameObject>> rest = std::move(objects_);
  for (auto& o : rest)
    if (o) { o->transform_.parent_ = nullptr; o->transform_.children_.clear(); }
  rest.clear();
  tasks_.clear();
  while (!systems_.empty()) systems_.pop_back();
  unlinkCurrent(newest);
}

void Engine::unlinkCurrent(Engine* newest) {
  if (newest == this) {
    g_current = previous_;
    return;
  }
  g_current = newest;
  for (Engine* e = newest; e; e = e->previous_)
    if (e->previous_ == this) {
      e->previous_ = previous_;
      return;
    }
}

Engine& Engine::current() {
  ENGINE_ASSERT(g_current, "no engine is running");
  return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::runFrame(float realSeconds) {
  advanceClocks(realSeconds);
  prefs_->retryHeldWrites();  // values another process's lock held back; never waits
  for (auto& s : systems_) s->beginFrame();                       // (1)
  for (auto& s : systems_) s->afterBeginFrame();
  scenes_.process();                                              // (2)
  runStarts();                                                    // (3)
  runFixedSteps();                                                // (4)
  runHooks(&Component::update);                                   // (5)
  runInvokes();                                                   // (6)
  resumeTasks(false);
  runHooks(&Component::lateUpdate);                               // (7)
  for (auto& s : systems_) s->lateFrame(clock_.deltaTime);
  for (auto& s : systems_) s->render();                           // (8)
  resumeTasks(true);                                              // (9)
  runDestroys();
  for (auto& s : systems_) s->endFrame();
}

void Engine::runFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runFrame(dt);
}

void Engine::advanceClocks(float realSeconds) {
  float real = std::clamp(realSeconds, 0.0f, config_.maximumDeltaTime);
  clock_.unscaledDeltaTime = real;
  clock_.deltaTime = real * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += real;
  ++clock_.frameCount;
}

void Engine::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::runFixedSteps() {
  if (clock_.timeScale <= 0.0f) return;
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime) {
    if (steps++ == config_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    clock_.inFixedStep = true;
    runHooks(&Component::fixedUpdate);
    for (auto& s : systems_) s->fixedStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
  }
}

void Engine::runHooks(void (Component::*hook)()) {
  ++iterating_;
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) (c->*hook)();
  }
  --iterating_;
  compactLive();
}

void Engine::compactLive() {
  if (iterating_ || liveHoles_ == 0 || liveHoles_ * 4 < live_.size()) return;
  size_t w = 0;
  for (Component* c : live_) {
    if (!c) continue;
    c->liveSlot_ = static_cast<int>(w);
    live_[w++] = c;
  }
  live_.resize(w);
  liveHoles_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Objects and the component lifecycle

int Engine::creationScene() const { return buildTarget_ ? buildTarget_ : scenes_.active().handle; }

GameObject& Engine::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.scene_ = parent ? parent->gameObject().scene_ : creationScene();
  const bool liveScene = o.scene_ == scenes_.active().handle || o.scene_ == SceneManager::kKeptSceneHandle;
  o.dormant_ = constructionDepth_ > 0 || !liveScene || (parent && parent->gameObject().dormant_);
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) o.transform_.setParent(parent, false);
  if (constructionDepth_ > 0) constructed_.push_back(o);
  return o;
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine_(e) { ++engine_.constructionDepth_; }

Engine::ConstructionScope::~ConstructionScope() {
  if (--engine_.constructionDepth_ > 0) return;
  std::vector<Ref<GameObject>> made;
  made.swap(engine_.constructed_);
  std::unordered_set<const GameObject*> woken;
  std::vector<GameObject*> roots;
  const int active = engine_.scenes_.active().handle;
  for (auto& ref : made) {
    GameObject* o = ref.get();
    if (!o || (o->scene_ != active && o->scene_ != SceneManager::kKeptSceneHandle)) continue;
    o->dormant_ = false;
    woken.insert(o);
  }
  for (auto& ref : made) {
    GameObject* o = ref.get();
    if (!o || !woken.count(o)) continue;
    Transform* p = o->transform().parent();
    if (!p || !woken.count(&p->gameObject())) roots.push_back(o);
  }
  for (GameObject* r : roots) engine_.wake(*r);
}

void Engine::awakeAndEnable(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.live_ && !c.destroyQueued_ && c.owner_->activeInHierarchy()) enableComponent(c);
}

void Engine::wake(GameObject& root) {
  if (root.dormant_ || !root.activeInHierarchy()) return;
  Ref<GameObject> self(root);
  for (size_t i = 0; i < root.components_.size(); ++i) {
    awakeAndEnable(*root.components_[i]);
    if (!self || !root.activeInHierarchy()) return;  // a hook switched us off
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : root.transform_.children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (k && k->transform().parent() == &root.transform_) wake(*k);
}

void Engine::enableComponent(Component& c) {
  c.live_ = true;
  c.liveSlot_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(c);
  }
  c.onEnable();
}

void Engine::disableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  if (c.liveSlot_ >= 0) {
    live_[c.liveSlot_] = nullptr;
    ++liveHoles_;
    c.liveSlot_ = -1;
  }
  c.onDisable();
  compactLive();
}

void Engine::deactivateTree(GameObject& object) {
  for (auto& c : object.components_)
    if (c->live_) disableComponent(*c);
  stopTasksOf(object);
  for (Transform* t : object.transform_.children())
    if (t->gameObject().active_) deactivateTree(t->gameObject());
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({object, {}, clock_.time + delay});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::destroy(Component& component, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({{}, component, clock_.time + delay});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::keepAcrossLoads(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object) logWarning("SCENE: only root objects are kept across loads; keeping root \"{}\"", root.name());
  root.scene_ = SceneManager::kKeptSceneHandle;
}

void Engine::destroyNow(GameObject& object) {
  if (object.activeInHierarchy() && !object.dormant_) deactivateTree(object);
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) disableComponent(c);
      if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
      }
    }
    stopTasksOf(*o);
  }
  object.transform_.detach();
  sweepTasks();
  for (GameObject* o : tree) removeObject(*o);
}

void Engine::removeObject(GameObject& object) {
  object.transform_.parent_ = nullptr;
  object.transform_.children_.clear();
  // The slot stays empty until compactObjects, so tearing down many objects stays linear.
  std::unique_ptr<GameObject> doomed = std::move(objects_[object.slot_]);
  ++objectHoles_;
}

void Engine::compactObjects() {
  if (objectHoles_ == 0) return;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  objectHoles_ = 0;
}

void Engine::destroyAll(const std::vector<Ref<GameObject>>& roots) {
  for (auto& r : roots)
    if (GameObject* o = r.get()) destroyNow(*o);
  compactObjects();
}

void Engine::destroyComponentNow(Component& c) {
  if (c.live_) disableComponent(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  stopTasksOf(c);
  sweepTasks();
  auto& list = c.owner_->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

void Engine::runDestroys() {
  for (auto& d : delayedDestroys_) {
    if (clock_.time + kTimeEpsilon < d.due) continue;
    if (GameObject* o = d.object.get()) destroy(*o);
    if (Component* c = d.component.get()) destroy(*c);
    d.due = -1.0;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0.0 || (!d.object && !d.component); });
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(*c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    destroyAll(objs);
  }
}

std::vector<GameObject*> Engine::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  const int active = scenes_.active().handle;
  for (auto& o : objects_)
    if (o && (o->scene_ == active || o->scene_ == SceneManager::kKeptSceneHandle)) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------------------------------------
// Scene switch (called by the SceneManager at step 2)

void Engine::switchScene(int old, int newHandle) {
  std::vector<Ref<GameObject>> doomed;
  for (auto& o : objects_) {
    if (o->scene_ != old) continue;
    o->destroyQueued_ = true;  // the old scene's hooks can tell that it is all going
    if (!o->transform().parent()) doomed.emplace_back(*o);
  }
  destroyAll(doomed);
  clock_.sceneLoadTime = clock_.time;
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_) {
    if (o->scene_ != newHandle) continue;
    o->dormant_ = false;
    if (!o->transform().parent()) roots.emplace_back(*o);
  }
  for (auto& r : roots)
    if (GameObject* o = r.get()) wake(*o);
  for (auto& s : systems_) s->sceneActivated();
}

// ---------------------------------------------------------------------------------------------
// Timed sequences

TaskId Engine::startTask(Component& owner, Task task) {
  if (!task.valid()) return 0;
  if (!owner.owner_->activeInHierarchy() || owner.owner_->dormant_) {
    logWarning("TASK: a sequence cannot start on inactive object \"{}\"", owner.name());
    return 0;
  }
  TaskId id = nextTaskId_++;
  Task::Handle h = task.handle();
  tasks_.push_back({std::move(task), owner, owner.owner_, id});
  tasks_.back().running = true;
  h.resume();
  for (auto it = tasks_.rbegin(); it != tasks_.rend(); ++it) {
    if (it->id != id) continue;
    it->running = false;
    if (it->task.done()) it->killed = true;
    break;
  }
  sweepTasks();
  return id;
}

Task::Handle Task::innermost() const {
  Handle h = handle_;
  while (h && h.promise().child && !h.promise().child.done()) h = h.promise().child;
  return h;
}

void Engine::resumeTasks(bool endOfFrame) {
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tasks_[i].killed || tasks_[i].task.done()) continue;
    Task::Handle inner = tasks_[i].task.innermost();
    const TaskWait& w = inner.promise().wait;
    bool later = clock_.frameCount > w.startFrame;
    bool ready = false;
    switch (w.kind) {
      case TaskWait::Kind::EndOfFrame: ready = endOfFrame; break;
      case TaskWait::Kind::None: ready = !endOfFrame; break;
      case TaskWait::Kind::NextFrame: ready = !endOfFrame && later; break;
      case TaskWait::Kind::ScaledSeconds: ready = !endOfFrame && later && clock_.time + kTimeEpsilon >= w.until; break;
      case TaskWait::Kind::RealSeconds: ready = !endOfFrame && later && clock_.unscaledTime + kTimeEpsilon >= w.until; break;
      case TaskWait::Kind::Until: ready = !endOfFrame && later && w.condition && w.condition(); break;
    }
    if (!ready || tasks_[i].killed) continue;
    tasks_[i].running = true;
    inner.resume();
    tasks_[i].running = false;
    if (tasks_[i].task.done()) tasks_[i].killed = true;
  }
  sweepTasks();
}

void Engine::sweepTasks() {
  auto dead = [](const TaskEntry& e) { return e.killed && !e.running; };
  if (std::any_of(tasks_.begin(), tasks_.end(), dead)) {
    std::vector<TaskEntry> keep;
    keep.reserve(tasks_.size());
    std::vector<TaskEntry> gone;
    for (auto& e : tasks_) (dead(e) ? gone : keep).push_back(std::move(e));
    tasks_ = std::move(keep);
    gone.clear();  // frames are destroyed here, after the list is consistent again
  }
}

void Engine::stopTask(TaskId id) {
  for (auto& e : tasks_)
    if (e.id == id) e.killed = true;
}

void Engine::stopTasksOf(const Component& owner) {
  for (auto& e : tasks_)
    if (e.owner.get() == &owner) e.killed = true;
}

void Engine::stopTasksOf(const GameObject& object) {
  for (auto& e : tasks_)
    if (e.object == &object) e.killed = true;
}

size_t Engine::runningTaskCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& e) { return !e.killed; }));
}

namespace detail {
void beginWait(TaskWait& w, TaskWait::Kind kind, double seconds) {
  const FrameClock& c = Engine::current().clock();
  w.kind = kind;
  w.startFrame = c.frameCount;
  w.until = kind == TaskWait::Kind::RealSeconds ? c.unscaledTime + seconds : c.time + seconds;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::invoke(Component& target, std::string_view method, float delay, float repeatRate) {
  const MessageTable* table = target.messageTable();
  if (!table || !table->hasMethod(method)) {
    logWarning("INVOKE: \"{}\" has no method \"{}\" that takes no argument", target.name(), method);
    return;
  }
  invokes_.push_back({target, std::string(method), clock_.time + std::max(0.0f, delay), repeatRate});
}

void Engine::runInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || clock_.time + kTimeEpsilon < invokes_[i].due) continue;
    Component* c = invokes_[i].target.get();
    if (!c) { invokes_[i].cancelled = true; continue; }
    std::string method = invokes_[i].method;
    if (invokes_[i].repeat > 0.0f) invokes_[i].due += std::max(invokes_[i].repeat, 1e-4f);
    else invokes_[i].cancelled = true;
    if (auto* h = c->messageTable()->find(method)) (*h)(*c, MessageArg{});
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Engine::cancelInvoke(const Component& target, std::string_view method) {
  for (auto& e : invokes_)
    if (e.target.get() == &target && (method.empty() || e.method == method)) e.cancelled = true;
}

bool Engine::isInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.target.get() == &target && (method.empty() || e.method == method);
  });
}

// ---------------------------------------------------------------------------------------------
// Static helpers

float Time::deltaTime() {
  const FrameClock& c = Engine::current().clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
float Time::timeSinceLevelLoad() {
  const FrameClock& c = Engine::current().clock();
  return static_cast<float>(c.time - c.sceneLoadTime);
}
float Time::timeScale() { return Engine::current().clock().timeScale; }
void Time::setTimeScale(float s) { Engine::current().setTimeScale(s); }
float Time::fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
uint64_t Time::frameCount() { return Engine::current().clock().frameCount; }

PreferenceStore& prefs() { return Engine::current().prefs(); }

}  // namespace engine
