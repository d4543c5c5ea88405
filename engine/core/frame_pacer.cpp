/*
 * Holds a loop to a schedule of deadlines on an injected clock. The first wait only sets a
 * deadline; later ones wait for it and move it on by one interval, and a change of rate clears the
 * schedule.
 */
#include "engine/core/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

double SteadyPacerClock::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyPacerClock::sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SteadyPacerClock::spin() { std::this_thread::yield(); }

FramePacer::FramePacer(PacerClock& clock, PacerConfig config) : clock_(clock), config_(config) {}

void FramePacer::setTargetRate(int framesPerSecond) {
  const int rate = std::max(framesPerSecond, 0);
  if (rate == rate_) return;
  rate_ = rate;
  restart();
}

void FramePacer::waitForNextFrame() {
  if (rate_ <= 0) return;
  const double step = interval();
  if (!scheduled_) {
    scheduled_ = true;
    nextDeadline_ = clock_.now() + step;
    return;
  }
  waitUntil(nextDeadline_);
  // Behind by more than the catch-up allows: move the schedule up so the debt is only that much.
  const double earliest = clock_.now() - config_.maxCatchUp * step;
  // With a step of 0.01, a catch-up of 1 and a deadline of 1.00 reached at 1.05, the schedule
  // moves up to 1.04 and the next deadline is 1.05, already due.
  nextDeadline_ = std::max(nextDeadline_, earliest) + step;
}

void FramePacer::waitUntil(double deadline) {
  const double left = deadline - clock_.now();
  if (left > config_.spinMargin) clock_.sleepFor(left - config_.spinMargin);
  while (clock_.now() < deadline) clock_.spin();
}

}  // namespace engine
