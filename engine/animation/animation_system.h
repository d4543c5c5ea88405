// AnimationSystem: runs every enabled Animator and ClipPlayer. Late in the frame (scaled time) it
// advances each and shows its pose; at the start of the next frame it takes the poses off again,
// newest first, so stacked drivers on one object unwind cleanly.
// Add it once: engine.addSystem<AnimationSystem>(engine).
// Depends on engine/core and pose_driver.h.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class PoseDriver;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void beginFrame() override;
  void lateFrame(float dt) override;

 private:
  friend class PoseDriver;
  void add(PoseDriver& d);
  void remove(PoseDriver& d);

  Engine& engine_;
  std::vector<PoseDriver*> drivers_;  // kept exact by the drivers' enable/disable hooks
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace engine
