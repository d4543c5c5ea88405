// Weak handles. Every engine object (scene objects and components) owns a slot in one handle table;
// a `Ref<T>` is the slot index plus the generation it was taken at. Once the target is destroyed the
// slot's generation moves on and every old Ref reads empty — never a dangling pointer. Freed slots
// wait in a queue before reuse, so a just-freed slot is not handed out again at once.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <cstddef>
#include <deque>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

class HandleTable {
 public:
  static HandleTable& global();
  /// Returns the slot index for a new object; its generation is `generation(index)`.
  uint32_t acquire(Object* target);
  void release(uint32_t index);
  Object* resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }
  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
  };
  static constexpr size_t kReuseDelay = 1024;
  std::vector<Slot> slots_;
  std::deque<uint32_t> free_;
};

}  // namespace detail

/// Base of everything a Ref can point at. Not copyable or movable: its address is its identity.
class Object {
 public:
  Object() : index_(detail::HandleTable::global().acquire(this)),
             generation_(detail::HandleTable::global().generation(index_)) {}
  virtual ~Object() { detail::HandleTable::global().release(index_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

 private:
  uint32_t index_;
  uint32_t generation_;
};

/// A weak reference to an engine object. Reads empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { assign(target); }
  Ref(T& target) { assign(&target); }
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) { assign(other.get()); }

  T* get() const { return downcast(detail::HandleTable::global().resolve(index_, generation_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { index_ = 0; generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  static T* downcast(Object* o) { return o ? static_cast<T*>(o) : nullptr; }
  void assign(T* target) {
    if (!target) { reset(); return; }
    const Object* o = target;
    index_ = o->handleIndex();
    generation_ = o->handleGeneration();
  }
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 never matches a live slot: the empty handle
};

/// Checked downcast of a handle; empty when the target is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
