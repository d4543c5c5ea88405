// The engine's timed sequences and delayed calls: which ones are pending, when each is due, and
// resuming or calling them at their places in the frame (engine.h). The Engine owns one.
//
// Every operation is safe from anywhere game code runs, also while this scheduler is walking its own
// lists: from a hook, a message receiver, a system's callback, a WaitUntil condition, a delayed call
// or a sequence's body. Starting appends (a sequence started during a pass is not resumed again in
// that pass); stopping marks. Entries are removed, and coroutine frames freed, only while no pass
// is walking the lists and no sequence is running: at once when a stop comes from outside them,
// else when the walk ends.
// Depends on task.h, handle.h and the engine's FrameClock (engine.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/task.h"

namespace engine {

class Component;
class GameObject;
struct FrameClock;

class Scheduler {
 public:
  explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- sequences -------------------------------------------------------------------------------
  /// Runs the sequence up to its first wait and keeps it if it did not end there. The caller has
  /// checked that the owner may run sequences.
  TaskId start(Component& owner, Task task);
  void stop(TaskId id);
  void stopAllOf(const Component& owner);
  void stopAllOf(const GameObject& object);
  size_t runningCount() const;
  /// Resumes every sequence whose wait is over: the frame's pass, or the end-of-frame one.
  void resume(bool endOfFrame);

  // ---- delayed calls ---------------------------------------------------------------------------
  void invoke(Component& target, std::string_view method, float delay, float repeatRate);
  void cancelInvoke(const Component& target, std::string_view method);  // "" cancels all
  bool isInvoking(const Component& target, std::string_view method) const;
  /// Calls every delayed call that is due.
  void runInvokes();

  /// Frees every sequence and call (engine shutdown).
  void clear();

 private:
  struct TaskEntry {
    Task task;
    Ref<Component> owner;
    Ref<GameObject> object;
    TaskId id;
    bool killed = false;
  };
  struct InvokeEntry {
    Ref<Component> target;
    std::string method;
    double due;
    float repeat;
    bool cancelled = false;
  };
  /// Marks the walk of the lists under way for as long as it lives; the last one out sweeps.
  class Walk {
   public:
    explicit Walk(Scheduler& s) : s_(s) { ++s_.walking_; }
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
   private:
    Scheduler& s_;
  };

  bool waitOver(const TaskWait& w, bool endOfFrame) const;
  void resumeEntry(size_t index, bool endOfFrame);
  void sweep();
  void sweepUnlessWalking();

  const FrameClock& clock_;
  std::vector<TaskEntry> tasks_;
  std::vector<InvokeEntry> invokes_;
  TaskId nextTaskId_ = 1;
  int walking_ = 0;  // passes under way and sequences running: while non-zero nothing is removed
};

}  // namespace engine
