// The frame-time readout: once-a-second summaries of frame time, frame rate and draw calls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/frame_stats.h"

using engine::FrameStatsMeter;

namespace {

TEST(FrameStats, SumsUpEachSecondAndShowsTheFramesSoFarBeforeTheFirst) {
  FrameStatsMeter meter;
  EXPECT_FALSE(meter.addFrame(0.010, 7));
  EXPECT_FALSE(meter.addFrame(0.030, 9));
  EXPECT_EQ(meter.last().frames, 2);
  EXPECT_DOUBLE_EQ(meter.last().meanMs, 20.0);
  EXPECT_EQ(meter.last().drawCalls, 9);

  int closed = 0;
  for (int i = 0; i < 48; ++i) closed += meter.addFrame(0.020, 12);  // the 50th frame ends the second
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(meter.last().frames, 50);
  EXPECT_EQ(meter.last().lastFrame, 50);
  EXPECT_NEAR(meter.last().meanMs, 20.0, 1e-9);
  EXPECT_NEAR(meter.last().framesPerSecond, 50.0, 1e-9);
  EXPECT_EQ(meter.label(), "20.0 ms  50 fps  12 draw calls");
  EXPECT_EQ(meter.logLine(), "frame 50: 20.0 ms a frame, 50.0 fps, 12 draw calls");

  // The next second's frames leave the summary alone until that second closes.
  EXPECT_FALSE(meter.addFrame(0.5, 3));
  EXPECT_EQ(meter.last().lastFrame, 50);
  EXPECT_TRUE(meter.addFrame(0.5, 4));
  EXPECT_EQ(meter.logLine(), "frame 52: 500.0 ms a frame, 2.0 fps, 4 draw calls");
}

TEST(FrameStats, ALongStallClosesOneSecondAndABadClockCountsNothing) {
  FrameStatsMeter meter;
  EXPECT_TRUE(meter.addFrame(3.0, 1));
  EXPECT_EQ(meter.last().frames, 1);
  EXPECT_DOUBLE_EQ(meter.last().meanMs, 3000.0);
  EXPECT_FALSE(meter.addFrame(-1.0, 1));  // a clock that stepped back adds no time
  EXPECT_FALSE(meter.addFrame(std::nan(""), 1));
  EXPECT_EQ(meter.last().lastFrame, 1);
  EXPECT_TRUE(meter.addFrame(1.0, 1));
  EXPECT_EQ(meter.last().frames, 3);
}

}  // namespace
