// The screen the game draws on: size in pixels and density. Backed by the current engine's Platform
// (the window's drawable size, or the configured virtual size when headless); with no Platform
// running it reports the default virtual screen, so layout and projection math work in any test.
// Depends on engine/core.
#pragma once

namespace engine {

inline constexpr int kDefaultScreenWidth = 1920;
inline constexpr int kDefaultScreenHeight = 1080;
inline constexpr float kDefaultScreenDpi = 160.0f;

struct Screen {
  static int width();
  static int height();
  static float dpi();
};

}  // namespace engine
