// The frame loop, the object lifecycle and teardown; sequences and delayed calls live in scheduler.cpp.
#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {
namespace {

// Head of a chain linked through previous_, newest engine first.
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;  // clocks are sums of frame times: forgive rounding

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<PreferenceStore> prefs)
    : config_(config), prefs_(prefs ? std::move(prefs) : makeMemoryPreferenceStore()), scenes_(*this) {
  clock_.fixedDeltaTime = config_.fixedDeltaTime;
  // The generator is shared by the whole process, so constructing another engine restarts the
  // sequence for all of them.
  Random::global().seed(config_.seed);
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Teardown hooks must see this engine as current even when a newer one exists (an app replaced
  // by the next one is destroyed after it).
  Engine* const newest = g_current;
  g_current = this;
  shuttingDown_ = true;  // what the teardown hooks make stays dormant and goes in the next round
  destroyInRounds([](const GameObject&) { return true; });
  // Objects are gone by now, so their teardown hooks could still reach the systems. The systems
  // then go in reverse order of addition, each before those it was added after.
  scheduler_.clear();
  while (!systems_.empty()) systems_.pop_back();
  unlinkCurrent(newest);
}

// With a chain C, B, A, removing B links C to A and leaves C current; removing C makes B current.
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
  scheduler_.runInvokes();                                        // (6)
  // False resumes the ordinary waits; end-of-frame waits are resumed with true, after rendering.
  scheduler_.resume(false);
  runHooks(&Component::lateUpdate);                               // (7)
  for (auto& s : systems_) s->lateFrame(clock_.deltaTime);
  for (auto& s : systems_) s->render();                           // (8)
  scheduler_.resume(true);                                        // (9)
  // Destruction comes this late so that an object destroyed in a hook still exists for the rest of
  // the frame's phases.
  runDestroys();
  for (auto& s : systems_) s->endFrame();
}

void Engine::runFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runFrame(dt);
}

// The clamp comes before the scale. With a maximum of 1/3 s and a time scale of 2, a 0.5 s frame
// gives an unscaled delta of about 0.333 and a scaled one of about 0.667. Both running times add
// the clamped values.
void Engine::advanceClocks(float realSeconds) {
  float real = std::clamp(realSeconds, 0.0f, config_.maximumDeltaTime);
  clock_.unscaledDeltaTime = real;
  clock_.deltaTime = real * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += real;
  ++clock_.frameCount;
}

// Start hooks may enable more components. Those enter the emptied queue and are handled by another
// turn of the loop, in the same frame.
void Engine::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component switched off before its start is dropped here; with startQueued_ cleared,
      // enabling it again queues it anew.
      if (!c->live_ || c->started_) continue;
      // Set before the call, so a start hook that toggles its own component cannot queue a second
      // start.
      c->started_ = true;
      c->start();
    }
  }
}

// Spends scaled time in equal steps and carries the rest over: a 0.05 s frame with 0.02 s steps
// runs two and keeps 0.01 s for the next frame.
void Engine::runFixedSteps() {
  if (clock_.timeScale <= 0.0f) return;
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime) {
    // Over the limit, the backlog is discarded. With a limit of 8 and 0.02 s steps, a 0.333 s
    // frame runs eight steps and drops the remaining 0.173 s or so.
    if (steps++ == config_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    // While this is set, Time::deltaTime returns the fixed step, so hooks can use the same call in
    // either phase.
    clock_.inFixedStep = true;
    runHooks(&Component::fixedUpdate);
    for (auto& s : systems_) s->fixedStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
  }
}

// The count is taken once, so components enabled by a hook wait for the next pass. Access is by
// index because enabling may reallocate live_, and iterating_ holds off compaction, which would
// shift entries under the loop.
void Engine::runHooks(void (Component::*hook)()) {
  ++iterating_;
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // Null marks a component disabled since the last compaction. One enabled after the start phase
    // is skipped until its start has run.
    if (c && c->started_) (c->*hook)();
  }
  --iterating_;
  compactLive();
}

void Engine::compactLive() {
  // Compacts once at least a quarter of the slots are empty: with 100 slots, 25 holes trigger it
  // and 24 do not. This keeps the cost of disabling low.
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

int Engine::creationScene() const { return buildTarget_.value_or(scenes_.active().handle); }

// A scene still loading is neither active nor kept, so its objects stay dormant until switchScene.
bool Engine::wakesIn(int scene) const {
  return !shuttingDown_ && (scene == scenes_.active().handle || scene == SceneManager::kKeptSceneHandle);
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  // A parent's scene takes precedence over the build target, so a child starts in the same scene
  // as its parent.
  o.scene_ = parent ? parent->gameObject().scene_ : creationScene();
  o.dormant_ = constructionDepth_ > 0 || !wakesIn(o.scene_) || (parent && parent->gameObject().dormant_);
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  // Tells a teardown in progress that the tree has changed and needs another pass.
  ++treeEdits_;
  if (parent) o.transform_.setParent(parent, false);
  if (constructionDepth_ > 0) constructed_.push_back(o);
  return o;
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine_(e) { ++engine_.constructionDepth_; }

// Only the outermost scope wakes anything. The dormant mark is cleared on the whole batch first,
// so no hook meets a half-dormant tree.
Engine::ConstructionScope::~ConstructionScope() {
  if (--engine_.constructionDepth_ > 0) return;
  std::vector<Ref<GameObject>> made;
  // Emptied before any hook runs, so a hook that opens its own scope collects into a fresh list.
  made.swap(engine_.constructed_);
  std::unordered_set<const GameObject*> woken;
  std::vector<Ref<GameObject>> roots;
  for (auto& ref : made) {
    GameObject* o = ref.get();
    if (!o || !engine_.wakesIn(o->scene_)) continue;
    o->dormant_ = false;
    woken.insert(o);
  }
  for (auto& ref : made) {
    GameObject* o = ref.get();
    if (!o || !woken.count(o)) continue;
    Transform* p = o->transform().parent();
    // Only the tops of the new trees are listed, because wake descends to the children by itself.
    if (!p || !woken.count(&p->gameObject())) roots.push_back(ref);
  }
  for (auto& r : roots)
    if (r) engine_.wake(*r);
}

void Engine::awakeAndEnable(Component& c) {
  if (!c.awoken_) {
    // Set before the hook, so that toggling the component inside awake cannot run awake twice.
    c.awoken_ = true;
    c.awake();
  }
  // Checked after awake, which may have disabled or destroyed the component or switched its object
  // off. A component whose own flag is off is still awoken, just not enabled.
  if (c.enabled_ && !c.live_ && !c.destroyQueued_ && c.owner_->awakeInHierarchy()) enableComponent(c);
}

void Engine::wake(GameObject& root) {
  if (!root.awakeInHierarchy()) return;
  Ref<GameObject> self(root);
  // The size is read again on each turn, so components added by a hook are reached as well.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    awakeAndEnable(*root.components_[i]);
    if (!self || !root.awakeInHierarchy()) return;  // a hook switched us off
  }
  for (auto& k : root.childHandles())
    if (k && k->transform().parent() == &root.transform_) wake(*k);
}

// All bookkeeping is finished before onEnable, so the hook may disable its own component.
void Engine::enableComponent(Component& c) {
  c.live_ = true;
  c.liveSlot_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  // One queue entry is enough, however often the component is toggled before its start.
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
    // The slot is emptied, not erased, so the other components' liveSlot_ values and any running
    // hook loop stay valid.
    live_[c.liveSlot_] = nullptr;
    ++liveHoles_;
    c.liveSlot_ = -1;
  }
  c.onDisable();
  compactLive();
}

void Engine::deactivateTree(GameObject& object) {
  // The hooks may re-parent, add or switch things: walk by index and by handles, and look again
  // after each one whether the object is still going off.
  Ref<GameObject> self(object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!self || object.awakeInHierarchy()) return;  // moved into an active place: it stays on
    Component& c = *object.components_[i];
    if (c.live_) disableComponent(c);
  }
  if (!self || object.awakeInHierarchy()) return;
  stopTasksOf(object);
  // A child whose own flag is off is passed over, and so is one that a hook has moved elsewhere.
  for (auto& k : object.childHandles())
    if (k && k->active_ && k->transform().parent() == &object.transform_) deactivateTree(*k);
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // Due in scaled time, so the wait stands still while the time scale is 0. The object is not
    // marked as queued until then.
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
  root.adoptScene(SceneManager::kKeptSceneHandle);
}

void Engine::destroyNow(GameObject& object) {
  ++teardownDepth_;
  // Read before the object is marked, because deactivateTree only acts on an object that is no
  // longer awake.
  const bool wasAwake = object.awakeInHierarchy();
  object.markDoomed();
  if (wasAwake) deactivateTree(object);
  // Again while the hooks add objects or move some in: each gets its onDestroy once.
  uint64_t edits;
  do {
    // If a hook spawns a child, treeEdits_ moves from, say, 7 to 8 and the loop runs again.
    // Objects already marked Destroyed are not repeated, and a pass without edits ends it.
    edits = treeEdits_;
    runDestroyHooks(object);
  } while (edits != treeEdits_);
  freeTree(object);
  --teardownDepth_;
}

void Engine::runDestroyHooks(GameObject& object) {
  if (object.teardown_ != GameObject::Teardown::Destroyed) {
    object.teardown_ = GameObject::Teardown::Destroyed;
    runOnDestroy(object);
  }
  // Children are read after the parent's hooks: what they moved out is no longer here.
  for (auto& k : object.childHandles())
    if (k && k->transform().parent() == &object.transform_) runDestroyHooks(*k);
}

void Engine::runOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Catches a component that is still live at this point, so its onDisable still comes before
    // its onDestroy.
    if (c.live_) disableComponent(c);
    if (c.awoken_) {
      // Cleared first, so onDestroy cannot run twice for the same component.
      c.awoken_ = false;
      c.onDestroy();
    }
  }
  stopTasksOf(object);
}

void Engine::freeTree(GameObject& object) {
  object.transform_.detach();
  // The list grows while it is walked, parents before children. The whole tree is gathered before
  // anything is freed, since freeing a parent loses the way to its children.
  std::vector<GameObject*> tree{&object};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* t : tree[i]->transform_.children()) tree.push_back(&t->gameObject());
  for (GameObject* o : tree) removeObject(*o);
}

void Engine::removeObject(GameObject& object) {
  // Links are cut first, because the parent may already be freed and the children follow.
  object.transform_.parent_ = nullptr;
  object.transform_.children_.clear();
  // The slot stays empty until compactObjects, so tearing down many objects stays linear.
  std::unique_ptr<GameObject> doomed = std::move(objects_[object.slot_]);
  ++objectHoles_;
}

void Engine::compactObjects() {
  // Inside a nested teardown the slots must keep their indexes, as the outer one still relies on
  // them.
  if (objectHoles_ == 0 || teardownDepth_ > 0) return;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  objectHoles_ = 0;
}

void Engine::destroyAll(const std::vector<Ref<GameObject>>& roots) {
  // Handles are needed because one root's hooks may end the life of a later root.
  for (auto& r : roots)
    if (GameObject* o = r.get()) destroyNow(*o);
  compactObjects();
}

void Engine::destroyScene(int handle) {
  destroyInRounds([handle](const GameObject& o) { return o.scene_ == handle; });
}

// Collects the roots first and runs hooks afterwards, so objects_ does not change under the inner
// loop. It ends when a round finds no matching root.
void Engine::destroyInRounds(const std::function<bool(const GameObject&)>& goes) {
  for (;;) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_) {
      if (!o || !goes(*o)) continue;
      o->destroyQueued_ = true;  // the teardown hooks can tell that it is all going
      if (!o->transform().parent()) roots.emplace_back(*o);
    }
    if (roots.empty()) return;
    destroyAll(roots);
  }
}

void Engine::destroyComponentNow(Component& c) {
  if (c.live_) disableComponent(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  stopTasksOf(c);
  auto& list = c.owner_->components_;
  // This frees the component, so c must not be used afterwards.
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

void Engine::runDestroys() {
  for (auto& d : delayedDestroys_) {
    if (clock_.time + kTimeEpsilon < d.due) continue;
    if (GameObject* o = d.object.get()) destroy(*o);
    if (Component* c = d.component.get()) destroy(*c);
    // Marks the entry as handled. Real due times are positive, since the delay is above 0 and the
    // clock starts at 0.
    d.due = -1.0;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0.0 || (!d.object && !d.component); });
  // Teardown hooks may queue more destroys; they are finished in this same frame.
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

// Leaves out scenes still loading. Compaction keeps the order of objects_, so creation order
// holds.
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
  // What the old scene's teardown hooks make belongs to it: dormant, it goes in the next round.
  const std::optional<int> outerTarget = buildTarget_;
  buildTarget_ = old;
  destroyScene(old);
  buildTarget_ = outerTarget;
  // Set before anything wakes, so awake hooks already read the time since the load as 0.
  clock_.sceneLoadTime = clock_.time;
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_) {
    if (o->scene_ != newHandle) continue;
    // Cleared across the whole scene before the first wake, so hooks can reach any of its objects
    // as non-dormant.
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
  // Id 0 means that no sequence was started.
  if (!task.valid()) return 0;
  if (!owner.owner_->awakeInHierarchy()) {
    logWarning("TASK: a sequence cannot start on inactive object \"{}\"", owner.name());
    return 0;
  }
  return scheduler_.start(owner, std::move(task));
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
  // Subtracted as doubles and narrowed last, which keeps precision after a long run.
  return static_cast<float>(c.time - c.sceneLoadTime);
}
float Time::timeScale() { return Engine::current().clock().timeScale; }
void Time::setTimeScale(float s) { Engine::current().setTimeScale(s); }
float Time::fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
uint64_t Time::frameCount() { return Engine::current().clock().frameCount; }

// Looked up on every call; a reference kept by the caller ends with its engine or with setPrefs.
PreferenceStore& prefs() { return Engine::current().prefs(); }

}  // namespace engine
