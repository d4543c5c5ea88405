// Scenes: registered by name and build index with a builder, loaded at once or in the background.
//
// A builder splits its work into steps (`build.step(...)`); a background load runs one step a frame
// so its progress is true, reports progress up to 0.9 and switches only when activation is allowed.
// Objects made by the steps stay dormant (no hooks, no physics) until the switch, where the old
// scene's objects are destroyed (except those kept with dontDestroyOnLoad) and the new ones wake.
// The builder itself runs when the load is asked for; objects it makes directly join the new scene
// like those of its steps, but only steps spread the work over frames. A builder or step that asks
// for another scene hands the load over: what its own load made, before and after, is dropped.
// Depends on the standard library; the Engine runs it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Handed to a scene builder to queue its work.
class SceneBuild {
 public:
  /// Queues one unit of work; `weight` says how much of the progress bar it covers.
  void step(std::string label, std::function<void()> work, float weight = 1.0f);

 private:
  friend class SceneManager;
  struct Step {
    std::string label;
    std::function<void()> work;
    float weight;
  };
  std::vector<Step> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

/// A background load in progress, shared by the loader and whoever asked.
class AsyncLoad {
 public:
  /// 0 … 0.9 while building, 0.9 when built and held, 1 after the switch.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false, a finished build waits at 0.9 without switching.
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0.0f;
  bool done_ = false;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  int handle = 0;  // objects carry the handle of the scene they belong to
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void add(std::string name, int buildIndex, SceneBuilder builder);
  bool has(std::string_view name) const;
  /// Name of the scene registered at a build index, or "" when none.
  std::string nameOf(int buildIndex) const;

  /// Switches to the scene at the start of the next frame. Unknown names are logged and ignored.
  void load(std::string_view name);
  void load(int buildIndex);
  /// Starts a background load; null when the scene is unknown.
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);

  const SceneInfo& active() const { return active_; }
  /// Handle given to objects kept across loads.
  static constexpr int kKeptSceneHandle = -1;
  bool loading() const { return pending_ != nullptr; }
  /// The scene being built, or null when no load is under way.
  const SceneInfo* pendingScene() const { return pending_ ? &pending_->info : nullptr; }

  /// Frame step (2): runs pending loads and switches. Called by the engine.
  void process();

 private:
  struct Registered {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };
  struct Pending {
    SceneInfo info;
    SceneBuild build;
    size_t next = 0;
    float total = 0, done = 0;
    bool immediate = false;
    std::shared_ptr<AsyncLoad> op;
  };
  const Registered* findByName(std::string_view name) const;
  void begin(const Registered& r, bool immediate, std::shared_ptr<AsyncLoad> op);
  void runStep();
  bool stepsLeft() const;
  void switchTo();
  void dropObjectsOf(int sceneHandle);
  /// Runs a builder or step with new objects going, dormant, into the load's scene.
  void buildInto(const Pending& p, const std::function<void()>& work);

  Engine& engine_;
  std::vector<Registered> registry_;
  SceneInfo active_{"", -1, 0};
  std::unique_ptr<Pending> pending_;
  std::vector<std::unique_ptr<Pending>> retired_;  // replaced loads, freed at the next process()
  int nextHandle_ = 1;
};

}  // namespace engine
