// Tweens: changes of an object's transform spread over time — shake its scale, rotate it to given
// Euler angles, move it along a path — each with an easing, a completion callback, kill, and a
// choice of scaled (default) or real time. The TweenSystem runs them late in the frame; a tween
// starts moving in the frame after it was made and lands exactly on its end value.
//
//   shakeScale(edges.transform(), 0.1f, {0, 1, 0});
//   rotateTo(edges.transform(), {180, 0, 0}, 0.3f).setEase(Ease::OutCubic);
//   moveAlongPath(cam.transform(), {a, b, c}, 5.0f).onComplete([] { ... });
//
// Rules: a tween whose target is destroyed stops silently (no callback). A new tween of the same
// kind on the same target replaces the running one (a replaced shake first puts the scale back),
// so a shake started every frame jitters around the real scale instead of drifting from it.
// Tween& is valid until the tween ends; keep a Ref<Tween> to reach it across frames.
// Depends on engine/core, easing.h and path.h.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/easing.h"
#include "engine/tween/path.h"

namespace engine {

enum class TweenSpace { World, Local };
enum class TweenKind { ShakeScale, Rotate, Path };

class Tween : public Object {
 public:
  Tween(TweenKind kind, Transform& target, float duration);
  ~Tween() override = default;

  Tween& setEase(Ease ease);
  Tween& onComplete(std::function<void()> callback);
  /// Runs on real time, ignoring the time scale (for menus while the game is paused).
  Tween& setRealTime(bool on = true);

  /// Stops the tween where it is; with `complete`, it first jumps to its end and runs its callback.
  void kill(bool complete = false);
  /// False once it has ended, been killed or lost its target.
  bool isActive() const;

  TweenKind kind() const { return kind_; }
  Ease ease() const { return ease_; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  bool realTime() const { return realTime_; }
  Transform* target() const { return target_.get(); }

 protected:
  /// Takes the target's starting value (called once the tween is added, after any replacement).
  virtual void begin(Transform& target, Random& random) = 0;
  /// Writes the target at eased progress `p` (1 is exactly the end value).
  virtual void apply(Transform& target, float p) = 0;
  /// Called when another tween of the same kind takes the target over.
  virtual void replaced(Transform&) {}

 private:
  friend class TweenSystem;
  /// Moves on by `dt`; false when the tween is over.
  bool step(float dt);
  void finish();

  TweenKind kind_;
  Ref<Transform> target_;
  float duration_;
  float elapsed_ = 0.0f;
  Ease ease_;
  std::function<void()> onComplete_;
  bool realTime_ = false;
  bool done_ = false;
  uint64_t startFrame_ = 0;
};

/// Shakes the scale around its value at the start by up to `strength` per axis, `vibrato` shakes a
/// second, fading out (when `fadeOut`) and ending on the starting scale.
Tween& shakeScale(Transform& target, float duration, Vec3 strength, int vibrato = 10, bool fadeOut = true);
/// Turns from the rotation at the start to `eulerDegrees` the shortest way.
Tween& rotateTo(Transform& target, Vec3 eulerDegrees, float duration, TweenSpace space = TweenSpace::World);
/// Moves from the position at the start through `points` at an even speed, ending on the last.
Tween& moveAlongPath(Transform& target, std::vector<Vec3> points, float duration,
                     PathType type = PathType::Linear, TweenSpace space = TweenSpace::World);

}  // namespace engine
