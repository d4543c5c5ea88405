// Timed sequences and delayed calls (scheduler.h): starting, resuming, stopping, sweeping.
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-9;  // clocks are sums of frame times: forgive rounding
}  // namespace

Scheduler::Walk::~Walk() {
  if (--s_.walking_ == 0) s_.sweep();
}

void Scheduler::sweep() {
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  auto dead = [](const TaskEntry& e) { return e.killed; };
  if (std::none_of(tasks_.begin(), tasks_.end(), dead)) return;
  std::vector<TaskEntry> keep;
  std::vector<TaskEntry> gone;
  keep.reserve(tasks_.size());
  for (auto& e : tasks_) (dead(e) ? gone : keep).push_back(std::move(e));
  tasks_ = std::move(keep);
  // Frames are freed once the list is whole again; what their locals' destructors start or stop
  // waits for the next sweep.
  Walk walk(*this);
  gone.clear();
}

void Scheduler::clear() {
  std::vector<TaskEntry> tasks = std::move(tasks_);
  tasks_.clear();
  invokes_.clear();
}

// ---------------------------------------------------------------------------------------------
// Sequences

TaskId Scheduler::start(Component& owner, Task task) {
  if (!task.valid()) return 0;
  const TaskId id = nextTaskId_++;
  const size_t index = tasks_.size();
  Task::Handle body = task.handle();
  tasks_.push_back({std::move(task), owner, owner.gameObject(), id});
  Walk walk(*this);
  body.resume();
  if (tasks_[index].task.done()) tasks_[index].killed = true;
  return id;
}

Task::Handle Task::innermost() const {
  Handle h = handle_;
  while (h && h.promise().child && !h.promise().child.done()) h = h.promise().child;
  return h;
}

bool Scheduler::waitOver(const TaskWait& w, bool endOfFrame) const {
  if (w.kind == TaskWait::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  const bool later = clock_.frameCount > w.startFrame;
  switch (w.kind) {
    case TaskWait::Kind::None: return true;
    case TaskWait::Kind::NextFrame: return later;
    case TaskWait::Kind::ScaledSeconds: return later && clock_.time + kTimeEpsilon >= w.until;
    case TaskWait::Kind::RealSeconds: return later && clock_.unscaledTime + kTimeEpsilon >= w.until;
    case TaskWait::Kind::Until: return later && w.condition && w.condition();
    case TaskWait::Kind::EndOfFrame: break;
  }
  return false;
}

void Scheduler::resume(bool endOfFrame) {
  Walk walk(*this);
  // Sequences started during the pass sit past `n`: they ran up to their first wait already.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) resumeEntry(i, endOfFrame);
}

void Scheduler::resumeEntry(size_t i, bool endOfFrame) {
  if (tasks_[i].killed || tasks_[i].task.done()) return;
  Task::Handle inner = tasks_[i].task.innermost();
  // The wait's condition is game code: it may stop this very sequence.
  if (!waitOver(inner.promise().wait, endOfFrame) || tasks_[i].killed) return;
  inner.resume();
  if (tasks_[i].task.done()) tasks_[i].killed = true;
}

void Scheduler::sweepUnlessWalking() {
  // A stopped sequence's frame goes before its object does: its locals may point at it.
  if (walking_ == 0) sweep();
}

void Scheduler::stop(TaskId id) {
  for (auto& e : tasks_)
    if (e.id == id) e.killed = true;
  sweepUnlessWalking();
}

void Scheduler::stopAllOf(const Component& owner) {
  for (auto& e : tasks_)
    if (e.owner.get() == &owner) e.killed = true;
  sweepUnlessWalking();
}

void Scheduler::stopAllOf(const GameObject& object) {
  for (auto& e : tasks_)
    if (e.object.get() == &object) e.killed = true;
  sweepUnlessWalking();
}

size_t Scheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const TaskEntry& e) { return !e.killed && !e.task.done(); }));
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

void Scheduler::invoke(Component& target, std::string_view method, float delay, float repeatRate) {
  const MessageTable* table = target.messageTable();
  if (!table || !table->hasMethod(method)) {
    logWarning("INVOKE: \"{}\" has no method \"{}\" that takes no argument", target.name(), method);
    return;
  }
  invokes_.push_back({target, std::string(method), clock_.time + std::max(0.0f, delay), repeatRate});
}

void Scheduler::runInvokes() {
  Walk walk(*this);
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled || clock_.time + kTimeEpsilon < e.due) continue;
    Component* c = e.target.get();
    if (!c) { e.cancelled = true; continue; }
    if (e.repeat > 0.0f) e.due += std::max(e.repeat, 1e-4f);
    else e.cancelled = true;
    // The call may add delayed calls, which moves the list: nothing of the entry is used after it.
    const std::string method = e.method;
    if (auto* h = c->messageTable()->find(method)) (*h)(*c, MessageArg{});
  }
}

void Scheduler::cancelInvoke(const Component& target, std::string_view method) {
  for (auto& e : invokes_)
    if (e.target.get() == &target && (method.empty() || e.method == method)) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.target.get() == &target && (method.empty() || e.method == method);
  });
}

}  // namespace engine
