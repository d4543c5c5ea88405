// PoseDriver: the base of the animation components (Animator, ClipPlayer). Each frame the
// AnimationSystem asks it to advance on the scaled clock and lays its pose offset over the object's
// local pose in the late phase; at the start of the next frame the offset comes off again, so game
// code in the frame's hooks always reads and writes the object's own pose (the "base"), and the
// renderer sees base + offset. If something else moved (or turned) the object after the offset went
// on, that move wins and the base position (or rotation) is not put back. Derived classes that
// override onEnable/onDisable must call these.
// Depends on engine/core and pose.h.
#pragma once

#include "engine/animation/pose.h"
#include "engine/core/component.h"

namespace engine {

class PoseDriver : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 protected:
  /// Moves the playing states on to scaled clock time `now`.
  virtual void advance(double now) = 0;
  /// The offset to show this frame.
  virtual Pose currentPose() const = 0;
  /// The engine's scaled clock, which every state runs on.
  double clockNow() const;

 private:
  friend class AnimationSystem;
  void applyPose();
  void removePose();

  bool applied_ = false;
  Vec3 basePosition_{0.0f};
  Quat baseRotation_{1, 0, 0, 0};
  Vec3 shownPosition_{0.0f};
  Quat shownRotation_{1, 0, 0, 0};
};

}  // namespace engine
