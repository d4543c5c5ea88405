/*
 * Gathers frames into a window that closes once their summed lengths reach a second. addFrame()
 * counts the frame, refreshes the summary when due and then resets the window; label() and
 * logLine() just format the latest summary.
 */
#include "engine/render/frame_stats.h"

#include <spdlog/fmt/fmt.h>

namespace engine {

bool FrameStatsMeter::addFrame(double seconds, int drawCalls) {
  ++frameCount_;
  ++windowFrames_;
  windowSeconds_ += seconds > 0.0 ? seconds : 0.0;  // a clock that stepped back (or NaN) adds nothing
  const bool closed = windowSeconds_ >= 1.0;
  // Summed before the reset below, while the window still holds its totals. Three frames of 0.4 s
  // close at 1.2 s, giving 400 ms and 2.5 fps.
  if (closed || !closedOnce_) last_ = summarize(drawCalls);
  if (!closed) return false;
  closedOnce_ = true;
  windowFrames_ = 0;
  windowSeconds_ = 0.0;
  return true;
}

FrameSummary FrameStatsMeter::summarize(int drawCalls) const {
  FrameSummary s;
  s.frames = windowFrames_;
  s.lastFrame = frameCount_;
  s.drawCalls = drawCalls;
  if (windowSeconds_ > 0.0) {
    s.meanMs = windowSeconds_ * 1000.0 / windowFrames_;
    s.framesPerSecond = windowFrames_ / windowSeconds_;
  }
  return s;
}

std::string FrameStatsMeter::label() const {
  return fmt::format("{:.1f} ms  {:.0f} fps  {} draw calls", last_.meanMs, last_.framesPerSecond, last_.drawCalls);
}

std::string FrameStatsMeter::logLine() const {
  return fmt::format("frame {}: {:.1f} ms a frame, {:.1f} fps, {} draw calls", last_.lastFrame, last_.meanMs,
                     last_.framesPerSecond, last_.drawCalls);
}

}  // namespace engine
