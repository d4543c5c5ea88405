// Components: behaviour attached to a scene object. Override the hooks you need; the engine calls
// them in this order (see engine.h for the whole frame):
//
//   awake()        once, when the object is first active (at once for an active spawn)
//   onEnable()     after awake, and at every re-activation
//   start()        once, before the first update, after every awake of the same scene load
//   fixedUpdate()  every physics step (not while the time scale is 0)
//   update()       every frame
//   lateUpdate()   every frame, after updates, sequences and delayed calls
//   onDisable()    when the component or any ancestor is switched off, and before onDestroy
//   onDestroy()    at the end of the frame in which destroy was asked (only if awake ran)
//
// A component is enabled only while its own flag and every ancestor object are active; hooks other
// than awake/onDestroy run only while enabled. Physics contact hooks are called in the fixed step.
// Depends on handle.h, message.h and task.h; Collider and Collision come from engine/physics.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/message.h"
#include "engine/core/task.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

  /// The component's own switch.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// True while the hooks run: own flag on and the object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // ---- hooks --------------------------------------------------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}

  /// The named receivers of this component type (messages and invoke). Override to add some.
  virtual const MessageTable* messageTable() const { return nullptr; }

  // ---- timed sequences ----------------------------------------------------------------------
  /// Starts a sequence owned by this component's object; it runs at once up to its first wait.
  TaskId startCoroutine(Task task);
  void stopCoroutine(TaskId id);
  void stopAllCoroutines();

  // ---- delayed calls by name (scaled time) ---------------------------------------------------
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  // ---- queries on the owning object (defined in game_object.h) --------------------------------
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;    // own flag
  bool live_ = false;      // onEnable ran and onDisable has not
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  int liveSlot_ = -1;      // index in the engine's list of live components
};

}  // namespace engine
