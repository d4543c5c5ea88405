// The time of a playing animation state, read off the engine's scaled clock: a state played in a
// frame is at 0 in that frame and reaches a moment t exactly when `WaitForSeconds(t)` started in the
// same frame ends, so a sequence waiting on a state's length and the state itself finish together.
// Depends on nothing.
#pragma once

namespace engine {

class StateClock {
 public:
  /// Starts at 0 at clock time `now`, running at `speed` state seconds per clock second.
  void start(double now, float speed) {
    anchorClock_ = now;
    anchorTime_ = 0.0;
    speed_ = speed;
  }
  /// Changes the speed from `now` on, keeping the time reached.
  void setSpeed(double now, float speed) {
    anchorTime_ = time(now);
    anchorClock_ = now;
    speed_ = speed;
  }
  /// State seconds at clock time `now` (negative speeds count as stopped).
  double time(double now) const {
    return speed_ > 0.0f ? anchorTime_ + (now - anchorClock_) * speed_ : anchorTime_;
  }
  /// Whether state time `t` has been reached by clock time `now`; worked out the way a wait's
  /// deadline is, so both agree to the last bit.
  bool reached(double now, double t) const {
    if (anchorTime_ >= t) return true;
    if (speed_ <= 0.0f) return false;
    return now >= anchorClock_ + (speed_ == 1.0f ? t - anchorTime_ : (t - anchorTime_) / speed_);
  }

 private:
  double anchorClock_ = 0.0;
  double anchorTime_ = 0.0;
  float speed_ = 1.0f;
};

}  // namespace engine
