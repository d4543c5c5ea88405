// The frame-time readout: collects each frame's length and draw calls and sums them up once a
// second (mean frame time, frame rate, draw calls), as a short label for a screen corner and a line
// for the log. Works without GL, so the app feeds it from RenderSystem::stats() and the clock.
// Depends on fmt (through spdlog).
#pragma once

#include <string>

namespace engine {

struct FrameSummary {
  int frames = 0;         // frames in the summed-up second
  int lastFrame = 0;      // number of the newest of them, counting from 1 at the first frame
  double meanMs = 0.0;    // mean frame time
  double framesPerSecond = 0.0;
  int drawCalls = 0;      // of the newest frame
};

class FrameStatsMeter {
 public:
  /// Adds a frame that lasted `seconds` and drew `drawCalls`. True when it closes a second: a new
  /// summary is ready in last().
  bool addFrame(double seconds, int drawCalls);
  /// The latest closed second; before the first one closes, the frames so far.
  const FrameSummary& last() const { return last_; }
  /// "16.4 ms  61 fps  23 draw calls"
  std::string label() const;
  /// "frame 120: 16.4 ms a frame, 61.0 fps, 23 draw calls"
  std::string logLine() const;

 private:
  FrameSummary summarize(int drawCalls) const;

  int frameCount_ = 0;
  int windowFrames_ = 0;
  double windowSeconds_ = 0.0;
  bool closedOnce_ = false;
  FrameSummary last_;
};

}  // namespace engine
