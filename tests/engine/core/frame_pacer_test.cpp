// The frame pacer against a fake clock: the rate it holds, that it does not drift, how it catches up
// after late frames, and that uncapped never waits. No test here reads the wall clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/frame_pacer.h"

using namespace engine;

namespace {

// A clock whose sleeps overshoot like a scheduler tick and whose spins cost a little time.
class FakeClock final : public PacerClock {
 public:
  double t = 100.0;
  double oversleep = 0.0015;
  double spinCost = 0.00002;
  int sleeps = 0;
  int spins = 0;
  double now() const override { return t; }
  void sleepFor(double s) override {
    ++sleeps;
    t += s + oversleep;
  }
  void spin() override {
    ++spins;
    t += spinCost;
  }
};

// Runs `frames` frames whose work takes work(i) seconds; returns when each frame began.
template <class Work>
std::vector<double> runFrames(FakeClock& clock, FramePacer& pacer, int frames, Work work) {
  std::vector<double> starts;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(clock.now());
    clock.t += work(i);
    pacer.waitForNextFrame();
  }
  return starts;
}

double meanInterval(const std::vector<double>& starts) {
  return (starts.back() - starts.front()) / static_cast<double>(starts.size() - 1);
}

TEST(FramePacer, HoldsTheTargetIntervalOnAverageWithSteadyJitteryAndLateFrames) {
  struct Case {
    const char* name;
    int fps;
    double (*work)(int);
  };
  const Case cases[] = {
      {"light frames at 60", 60, [](int) { return 0.004; }},
      {"light frames at 30", 30, [](int) { return 0.004; }},
      {"jittery frames at 60", 60, [](int i) { return 0.002 + 0.012 * ((i * 7919) % 13) / 13.0; }},
      // Every tenth frame runs 1.6 intervals long: the frames after it catch the schedule up.
      {"late frames at 60", 60, [](int i) { return i % 10 == 5 ? 1.6 / 60.0 : 0.003; }},
      {"late frames at 30", 30, [](int i) { return i % 10 == 5 ? 1.6 / 30.0 : 0.003; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.setTargetRate(c.fps);
    const std::vector<double> starts = runFrames(clock, pacer, 1200, c.work);
    EXPECT_NEAR(meanInterval(starts), 1.0 / c.fps, 0.001);
  }
}

TEST(FramePacer, DeadlinesAdvanceFromTheScheduleSoOversleepsDoNotDrift) {
  FakeClock clock;
  clock.oversleep = 0.004;  // more than the spin margin: each sleep lands late
  FramePacer pacer(clock);
  pacer.setTargetRate(60);
  const std::vector<double> starts = runFrames(clock, pacer, 600, [](int) { return 0.001; });
  // Frame k begins k intervals after frame 1 (the one that set the schedule), give or take the
  // oversleep of that frame's own wait.
  for (size_t k = 1; k < starts.size(); ++k)
    ASSERT_NEAR(starts[k] - starts[1], static_cast<double>(k - 1) / 60.0, 0.0045) << "frame " << k;
}

TEST(FramePacer, SleepsMostOfTheWaitAndSpinsOnlyTheLastStretchToMeetEachDeadline) {
  FakeClock clock;  // its sleeps overshoot by 1.5 ms, within the spin margin
  FramePacer pacer(clock);
  pacer.setTargetRate(30);
  const std::vector<double> starts = runFrames(clock, pacer, 11, [](int) { return 0.003; });
  EXPECT_EQ(clock.sleeps, 10);  // the first wait only sets the schedule
  // The spin margin (2 ms) at 20 us a spin is about 100 spins a frame, not a busy 30 ms.
  EXPECT_LE(clock.spins, 10 * 101);
  // Each frame begins at its deadline, give or take one spin, whatever the sleep overshot.
  for (size_t k = 2; k < starts.size(); ++k) {
    const double late = starts[k] - starts[1] - static_cast<double>(k - 1) / 30.0;
    EXPECT_GE(late, -1e-9) << "frame " << k;
    EXPECT_LE(late, clock.spinCost + 1e-9) << "frame " << k;
  }
}

TEST(FramePacer, AStallCatchesUpByAtMostTheBoundThenResumesTheRate) {
  FakeClock clock;
  clock.oversleep = 0.0;
  FramePacer pacer(clock);
  pacer.setTargetRate(60);
  const double step = 1.0 / 60.0;
  const std::vector<double> starts = runFrames(clock, pacer, 80, [step](int i) { return i == 20 ? 10 * step : 0.002; });
  // After the stall the frames may run early by one interval in all (the catch-up bound), not by
  // the nine intervals the stall overran.
  double rushed = 0.0;
  for (size_t k = 22; k < starts.size(); ++k) rushed += std::max(0.0, step - (starts[k] - starts[k - 1]));
  EXPECT_LE(rushed, step + 1e-4);
  EXPECT_NEAR(starts.back() - starts[starts.size() - 2], step, 1e-4);
}

TEST(FramePacer, UncappedNeverWaitsNorReadsTheClockAndARateChangeRestarts) {
  FakeClock clock;
  FramePacer pacer(clock);
  EXPECT_EQ(pacer.targetRate(), 0);
  for (int i = 0; i < 5; ++i) pacer.waitForNextFrame();
  EXPECT_EQ(clock.sleeps + clock.spins, 0);
  EXPECT_EQ(clock.t, 100.0);

  pacer.setTargetRate(30);
  pacer.waitForNextFrame();  // sets the schedule
  pacer.setTargetRate(-5);   // below 0 is uncapped
  EXPECT_EQ(pacer.interval(), 0.0);
  pacer.waitForNextFrame();
  EXPECT_EQ(clock.t, 100.0);
  pacer.setTargetRate(60);  // a new schedule: the first wait does not wait for the old one
  pacer.waitForNextFrame();
  EXPECT_EQ(clock.t, 100.0);
}

}  // namespace
