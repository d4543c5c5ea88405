// The running engine: owns every scene object, runs the frame loop, keeps the clocks, the timed
// sequences, delayed calls, scenes and the plugged-in systems (physics, audio, render, ...).
//
// One frame, in order (runFrame), after the clocks advance:
//   (1) systems' beginFrame (platform, input,  (6) delayed calls, then sequences whose wait is over
//       UI, animation), then afterBeginFrame   (7) late hooks, then systems' lateFrame (animation,
//   (2) a requested scene switch / load step       navigation, tweens, audio)
//       (then systems' sceneActivated)         (8) systems' render
//   (3) start hooks of newly enabled parts     (9) end-of-frame waits, deferred destroys, then
//   (4) fixed steps: fixedUpdate hooks, then       systems' endFrame (the scripted driver)
//       systems' fixedStep (simulation,
//       contact callbacks)
//   (5) update hooks
// Systems run each phase in the order they were added.
//
// Several engines may exist (tests make one each), but only one is current: the last constructed
// one still alive. The static helpers (Time, GameObject::create, ...) use the current engine.
//
// Changes made from inside hooks are safe: destroying, re-parenting, (de)activating, spawning,
// loading a scene, starting or stopping sequences. A teardown (destroy, scene switch, shutdown) runs
// onDisable over the doomed tree, then onDestroy, each object before its children; what its hooks
// do to the tree follows the rules in game_object.h. Objects made by the hooks of a scene being
// switched out, or while the engine shuts down, never wake and go with the rest.
// Depends on the rest of engine/core and the preference store (engine/prefs).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"
#include "engine/prefs/preference_store.h"

namespace engine {

/// A service plugged into the frame loop. Override the phases it takes part in.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void beginFrame() {}
  /// After every system's beginFrame: what that phase delivered (finger events the UI handed to the
  /// touch controls) is settled here, so Input composes the frame's virtual state in this hook.
  virtual void afterBeginFrame() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void lateFrame(float /*dt*/) {}
  virtual void render() {}
  virtual void endFrame() {}
  /// After a scene switch, once the new scene's objects are awake.
  virtual void sceneActivated() {}
};

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
  int maxFixedStepsPerFrame = 8;         // no spiral of death
  uint64_t seed = 1;
};

struct FrameClock {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled, clamped
  float unscaledDeltaTime = 0.0f;  // real, clamped
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  double sceneLoadTime = 0.0;      // `time` when the active scene switched in
  uint64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  bool inFixedStep = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {}, std::unique_ptr<PreferenceStore> prefs = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  /// Runs one whole frame that took `realSeconds` of real time.
  void runFrame(float realSeconds);
  /// Runs `frames` frames of `dt` each.
  void runFrames(int frames, float dt);

  // ---- clocks ----------------------------------------------------------------------------------
  const FrameClock& clock() const { return clock_; }
  void setTimeScale(float s) { clock_.timeScale = s < 0.0f ? 0.0f : s; }
  const EngineConfig& config() const { return config_; }

  // ---- services ------------------------------------------------------------------------------
  SceneManager& scenes() { return scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PreferenceStore> p) { prefs_ = std::move(p); }
  Random& random() { return Random::global(); }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemIndex_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T> T* system() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- objects -------------------------------------------------------------------------------
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Component& component, float delay = 0.0f);
  void keepAcrossLoads(GameObject& object);
  /// Every object of the active scene and the kept ones, in creation order (includes inactive).
  std::vector<GameObject*> objects() const;
  size_t objectCount() const { return objects_.size() - objectHoles_; }
  size_t liveComponentCount() const { return live_.size() - liveHoles_; }

  /// While a construction scope is open, new objects stay dormant; when the outermost one closes
  /// they wake (unless they belong to a scene still loading). Prefab spawns use this.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& e);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
   private:
    Engine& engine_;
  };

  // ---- sequences and delayed calls (kept by the scheduler) --------------------------------------
  /// Starts a sequence on the component; refused (0, logged) while its object is inactive or going.
  TaskId startTask(Component& owner, Task task);
  void stopTask(TaskId id) { scheduler_.stop(id); }
  void stopTasksOf(const Component& owner) { scheduler_.stopAllOf(owner); }
  void stopTasksOf(const GameObject& object) { scheduler_.stopAllOf(object); }
  size_t runningTaskCount() const { return scheduler_.runningCount(); }

  void invoke(Component& target, std::string_view method, float delay, float repeatRate) {
    scheduler_.invoke(target, method, delay, repeatRate);
  }
  void cancelInvoke(const Component& target, std::string_view method) {  // "" cancels all
    scheduler_.cancelInvoke(target, method);
  }
  bool isInvoking(const Component& target, std::string_view method) const {
    return scheduler_.isInvoking(target, method);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  /// Takes this engine out of the chain of current engines, wherever it sits in it.
  void unlinkCurrent(Engine* newest);

  // lifecycle
  void wake(GameObject& root);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void awakeAndEnable(Component& c);
  /// Switches off what of the tree is no longer awake; stops where a hook switched it back on.
  void deactivateTree(GameObject& object);
  /// Tears the tree down now: onDisable, then onDestroy in rounds until no object is left without
  /// it (hooks may move objects in), then frees what is under the object at that moment.
  void destroyNow(GameObject& object);
  void runDestroyHooks(GameObject& object);
  void runOnDestroy(GameObject& object);
  void freeTree(GameObject& object);
  void destroyComponentNow(Component& c);
  void removeObject(GameObject& object);
  /// Destroys each root now (hooks included), then closes the emptied slots.
  void destroyAll(const std::vector<Ref<GameObject>>& roots);
  /// Destroys every object of a scene now.
  void destroyScene(int sceneHandle);
  /// Destroys every object that `goes`, round after round while the teardown hooks add some.
  void destroyInRounds(const std::function<bool(const GameObject&)>& goes);
  void compactObjects();
  /// Whether objects of that scene run their hooks now (not while pending, nor during shutdown).
  bool wakesIn(int sceneHandle) const;

  // frame phases
  void advanceClocks(float realSeconds);
  void runStarts();
  void runFixedSteps();
  void runHooks(void (Component::*hook)());
  void compactLive();
  void runDestroys();

  // scene switching (SceneManager)
  void switchScene(int oldHandle, int newHandle);
  int creationScene() const;

  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };

  EngineConfig config_;
  FrameClock clock_;
  double fixedAccumulator_ = 0.0;
  std::unique_ptr<PreferenceStore> prefs_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // may hold empty slots while a teardown runs
  size_t objectHoles_ = 0;
  std::vector<Component*> live_;
  size_t liveHoles_ = 0;
  int iterating_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int constructionDepth_ = 0;
  std::vector<Ref<GameObject>> constructed_;
  // Scene new objects go into while a load's builder or step runs, or a scene is switched out
  // (none: the active scene).
  std::optional<int> buildTarget_;
  int teardownDepth_ = 0;     // nested teardowns under way: slots are closed by the outermost
  uint64_t treeEdits_ = 0;    // objects made or re-parented: a teardown looks again when it moved
  bool shuttingDown_ = false;

  Scheduler scheduler_{clock_};

  Engine* previous_ = nullptr;
};

/// Reads of the current engine's clocks, in the usual game-engine names.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float timeSinceLevelLoad();
  static float timeScale();
  static void setTimeScale(float s);
  static float fixedDeltaTime();
  static uint64_t frameCount();
};

/// The current engine's preference store.
PreferenceStore& prefs();

}  // namespace engine
