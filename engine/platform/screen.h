// The screen the game draws on: size in pixels and density. Backed by the current engine's Platform
// (the window's drawable size, or the configured virtual size when headless); with no Platform
// running it reports the default virtual screen, so layout and projection math work in any test.
// Depends on engine/core.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kDefaultScreenWidth = 1920;
inline constexpr int kDefaultScreenHeight = 1080;
inline constexpr float kDefaultScreenDpi = 160.0f;

/// The sides a window or a headless screen may be given, in pixels.
inline constexpr int kMinScreenSide = 160;
inline constexpr int kMaxScreenSide = 8192;

struct ScreenSize {
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  bool operator==(const ScreenSize&) const = default;
};

/// Reads "WxH" ("1680x720"): two whole numbers of pixels, each kMinScreenSide .. kMaxScreenSide.
/// Empty optional otherwise.
std::optional<ScreenSize> parseScreenSize(std::string_view text);

struct Screen {
  static int width();
  static int height();
  static float dpi();
};

}  // namespace engine
