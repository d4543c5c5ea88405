// TweenSystem: owns and runs every tween, late in each frame (after the late hooks), on scaled or
// real frame time as each tween asks. Add it once: engine.addSystem<TweenSystem>(engine).
// Depends on engine/core and tween.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);

  void lateFrame(float dt) override;

  /// Takes a new tween, replacing a running one of the same kind on the same target.
  Tween& add(std::unique_ptr<Tween> tween);
  /// Kills every tween on `target` (see Tween::kill).
  void killTweensOf(const Transform& target, bool complete = false);
  size_t activeCount() const;

 private:
  void sweep();

  Engine& engine_;
  Random random_;  // the shakes' own source, seeded from the engine's seed so runs repeat
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> added_;  // made while running: join after this frame's pass
  bool running_ = false;
};

}  // namespace engine
