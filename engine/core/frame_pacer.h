// Frame pacing: holds a frame loop to a target rate. Each wait sleeps most of the time left to the
// frame's deadline, then waits out the last stretch on the clock (a sleep may overshoot by a
// scheduler tick, a short spin does not). Deadlines advance from the previous deadline, not from
// when the wait ended, so the rate does not drift; a late frame leaves the schedule behind, and the
// next frames catch up by at most `maxCatchUp` intervals in all before the schedule restarts from
// the present (a long stall never makes a burst of rushed frames).
//
// The clock is injected: the app uses SteadyPacerClock, tests drive a fake one and never depend on
// wall-clock time. A rate of 0 (uncapped) never waits and never reads the clock.
// Depends on nothing but the standard library.
#pragma once

namespace engine {

/// What the pacer reads and waits on. Times are seconds from any fixed origin.
class PacerClock {
 public:
  virtual ~PacerClock() = default;
  virtual double now() const = 0;
  /// Coarse wait: may return later than asked (never much earlier).
  virtual void sleepFor(double seconds) = 0;
  /// One step of the precise wait (a yield); the pacer calls it until the deadline has come.
  virtual void spin() = 0;
};

/// The process's steady clock, with the thread's sleep and yield.
class SteadyPacerClock final : public PacerClock {
 public:
  double now() const override;
  void sleepFor(double seconds) override;
  void spin() override;
};

struct PacerConfig {
  /// The last stretch before a deadline that is waited out by spinning rather than sleeping.
  double spinMargin = 0.002;
  /// How far behind its schedule the pacer may fall, in intervals, and still catch up.
  double maxCatchUp = 1.0;
};

class FramePacer {
 public:
  explicit FramePacer(PacerClock& clock, PacerConfig config = {});

  /// Frames per second to hold; 0 (or less) runs uncapped. A change of rate restarts the schedule.
  void setTargetRate(int framesPerSecond);
  int targetRate() const { return rate_; }
  /// Seconds between frames at the target rate; 0 when uncapped.
  double interval() const { return rate_ > 0 ? 1.0 / rate_ : 0.0; }

  /// Returns when the next frame is due: at once when uncapped or behind schedule. The first wait
  /// after a (re)start only sets the schedule.
  void waitForNextFrame();
  /// Forgets the schedule (after a pause or a long load), so the next wait starts a new one.
  void restart() { scheduled_ = false; }

 private:
  void waitUntil(double deadline);

  PacerClock& clock_;
  PacerConfig config_;
  int rate_ = 0;
  bool scheduled_ = false;
  double nextDeadline_ = 0.0;
};

}  // namespace engine
