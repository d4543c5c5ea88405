// Timed sequences: C++20 coroutines started on a component and owned by its object.
//
//   Task Door::openSlowly() {
//     co_await WaitForSeconds(0.5f);          // scaled time: never ends at time scale 0
//     co_await WaitForSecondsRealtime(1.0f);  // real time: unaffected by the time scale
//     co_await nextFrame();
//     co_await WaitUntil([this] { return ready_; });
//     co_await closeSlowly();                 // a nested sequence; resumes here when it ends
//   }
//   startCoroutine(openSlowly());
//
// A sequence runs synchronously up to its first wait when started. Waits are checked once a frame,
// after the every-frame hooks; end-of-frame waits resume after rendering. A sequence stops for good
// when its object is deactivated or destroyed, or when stopped by its handle. Starting and stopping
// are safe from anywhere, a sequence's own body included (scheduler.h keeps them).
//
// A SEQUENCE TAKES ITS ARGUMENTS BY VALUE. Its frame outlives the call that made it, so a reference
// (or string_view, span, pointer to a local) parameter dangles at the first wait:
//   Task fade(const std::string& clip);   // wrong: the caller's string is gone when fade resumes
//   Task fade(std::string clip);          // right: the frame keeps its own copy
// Members reached through `this` are fine: the sequence stops before its component goes.
// Depends on the standard library (C++20 coroutines); waits read the current Engine's clocks.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended sequence is waiting for.
struct TaskWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;          // clock value for the two seconds kinds
  uint64_t startFrame = 0;     // waits other than end-of-frame last at least until the next frame
  std::function<bool()> condition;
};

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      auto parent = h.promise().parent;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    TaskWait wait;
    std::coroutine_handle<> parent;  // the sequence awaiting this one
    Handle child;                    // the nested sequence this one awaits
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  /// The innermost running sequence of a nest (the one whose wait decides when to go on).
  Handle innermost() const;

  // Awaiting a Task nests it: it starts at once and the awaiting sequence resumes when it ends.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    return handle_;
  }
  void await_resume() const noexcept {
    if (handle_ && handle_.promise().parent) {
      Handle p = Handle::from_address(handle_.promise().parent.address());
      p.promise().child = {};
    }
  }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
/// Fills in a wait for the running engine's clocks (defined with the engine).
void beginWait(TaskWait& w, TaskWait::Kind kind, double seconds);
struct WaitAwaiter {
  TaskWait::Kind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    beginWait(h.promise().wait, kind, seconds);
    h.promise().wait.condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of scaled game time.
inline detail::WaitAwaiter WaitForSeconds(float s) { return {TaskWait::Kind::ScaledSeconds, s, {}}; }
/// Waits the given seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) { return {TaskWait::Kind::RealSeconds, s, {}}; }
/// Waits one frame.
inline detail::WaitAwaiter nextFrame() { return {TaskWait::Kind::NextFrame, 0.0, {}}; }
/// Waits until the current frame has been rendered.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {TaskWait::Kind::EndOfFrame, 0.0, {}}; }
/// Waits until the condition holds (checked once a frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> c) { return {TaskWait::Kind::Until, 0.0, std::move(c)}; }
/// Waits while the condition holds.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {TaskWait::Kind::Until, 0.0, [c = std::move(c)] { return !c(); }};
}

/// Identifies a started sequence so it can be stopped. 0 is "no sequence".
using TaskId = uint64_t;

}  // namespace engine
