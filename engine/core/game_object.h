// Scene objects: a name, a tag, a layer, an active flag, a transform (with the hierarchy) and the
// components attached. Objects are created and owned by the running Engine; game code keeps
// Ref<GameObject> / Ref<T> handles, never raw pointers beyond the current call.
//
// An object belongs to the scene of its root: moving it under another parent moves it (and its
// children) into that parent's scene.
//
// Changing the hierarchy while a tree is torn down (from its onDisable or onDestroy hooks):
// - An object moved out of the doomed tree before its own onDestroy ran survives: it is switched
//   back on where it lands, if that place is active (onEnable again; awake and start ran already).
//   Parents' onDestroy runs before their children's, so a parent may hand a child over ("drop the
//   gun into Pickups"). Moving the doomed object itself elsewhere does not save it.
// - An object whose onDestroy has run cannot be moved (logged) and is freed with its tree.
// - An object moved into, or made under, a doomed tree is switched off and goes with it (it gets
//   onDestroy if it had awoken).
// During a scene switch only a move under a kept object (dontDestroyOnLoad) saves an object.
// Depends on component.h and transform.h; the static helpers use the current Engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // ---- creation, lookup, destruction (in the running engine) ----------------------------------
  /// Creates an active object in the scene being built or the active scene.
  static GameObject& create(std::string name = "GameObject", Transform* parent = nullptr);
  /// First active object with this name; a path "A/B" starts at a root named A.
  static GameObject* find(std::string_view nameOrPath);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
  /// Destroys the object and its children at the end of the frame (or after `delay` scaled seconds).
  static void destroy(GameObject& object, float delay = 0.0f);
  static void destroy(Component& component, float delay = 0.0f);
  /// Keeps a root object alive across scene loads.
  static void dontDestroyOnLoad(GameObject& object);

  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  /// Bumped whenever any object's layer changes: lets a system skip a resync scan.
  static uint64_t layerChangeCount() { return layerChangeCount_; }
  /// Sets the layer of this object and every descendant.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Built but not woken yet: under construction, or in a scene still loading. Searches skip it.
  bool dormant() const { return dormant_; }
  void setActive(bool active);
  /// True once destroy has been asked; the object keeps answering until the end of the frame.
  bool destroyRequested() const { return destroyQueued_; }
  /// True while its hooks run: active in the hierarchy, woken, and no teardown under way above it.
  bool awakeInHierarchy() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  int sceneHandle() const { return scene_; }

  // ---- components ------------------------------------------------------------------------------
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- named messages ------------------------------------------------------------------------
  /// Calls every receiver named `message` on this object's components. Returns whether any answered;
  /// with RequireReceiver a missing receiver is logged.
  bool sendMessage(std::string_view message, const MessageArg& arg = {},
                   SendMode mode = SendMode::DontRequireReceiver);
  /// The same on this object and then each ancestor.
  bool sendMessageUpwards(std::string_view message, const MessageArg& arg = {},
                          SendMode mode = SendMode::DontRequireReceiver);
  /// The same on this object and every active descendant.
  bool broadcastMessage(std::string_view message, const MessageArg& arg = {},
                        SendMode mode = SendMode::DontRequireReceiver);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  /// Where a teardown stands for this object: marked at its start, Destroyed once onDestroy ran.
  enum class Teardown : uint8_t { None, Doomed, Destroyed };

  void attach(std::unique_ptr<Component> c);
  void hierarchyChanged(bool wasAwake);
  /// After a re-parent: joins the new root's scene, leaves a teardown it was taken out of.
  void reparented(const Transform* oldParent, bool wasAwake);
  void markDoomed();
  /// Whether the transform or one above it is being torn down.
  static bool inTeardown(const Transform* t);
  void adoptScene(int sceneHandle);
  /// Handles to the children as they are now: hooks run while walking them may change the list.
  std::vector<Ref<GameObject>> childHandles() const;
  bool deliver(std::string_view message, const MessageArg& arg);
  bool deliverDown(std::string_view message, const MessageArg& arg);
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().collectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool dormant_ = false;        // built but not yet woken (under construction or in a pending scene)
  bool destroyQueued_ = false;
  Teardown teardown_ = Teardown::None;
  int scene_ = 0;
  size_t slot_ = 0;             // index in the engine's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline uint64_t layerChangeCount_ = 0;
};

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }

}  // namespace engine
