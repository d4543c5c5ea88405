/*
 * Computes each pixel on its own from its coordinates, with no random or stored input: a vertical
 * sky blend, replaced by the skyline colour near the bottom, then the crosshair mixed over either.
 * Colours stay floats until channel turns them into bytes.
 */
#include "game/services/share_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Rgb kSkyTop{0.08f, 0.10f, 0.18f};
constexpr Rgb kSkyLow{0.85f, 0.42f, 0.16f};
constexpr Rgb kSkyline{0.04f, 0.04f, 0.06f};
constexpr Rgb kCrosshair{0.95f, 0.20f, 0.12f};

/// Top row of the skyline at column x: buildings of one width and varied heights.
int skylineTop(int x) {
  constexpr int kBlockWidth = 37;
  const int block = x / kBlockWidth;
  // The remainder scatters heights between 30 and 100 without a table: block 1 gives 30 + 53 = 83,
  // block 2 gives 30 + 106 % 71 = 65.
  const int height = 30 + (block * 53 % 71);
  return kSharePictureHeight - height;
}

/// How much of the crosshair covers the pixel, 0 to 1: a ring and four ticks, softened at the edge.
float crosshairCover(int x, int y) {
  const float cx = kSharePictureWidth * 0.5f, cy = kSharePictureHeight * 0.45f;
  const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
  // Zero or less inside the band from radius 57 to 63, then growing by one per pixel. At 63.5 it
  // is 0.5, so the cover returned below is half.
  const float ring = std::abs(std::hypot(dx, dy) - 60.0f) - 3.0f;
  const bool onTickRow = std::abs(dy) < 2.5f && std::abs(dx) > 35.0f && std::abs(dx) < 85.0f;
  const bool onTickColumn = std::abs(dx) < 2.5f && std::abs(dy) > 35.0f && std::abs(dy) < 85.0f;
  if (onTickRow || onTickColumn) return 1.0f;
  return std::clamp(1.0f - ring, 0.0f, 1.0f);
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::Image makeSharePicture() {
  engine::Image image;
  image.width = kSharePictureWidth;
  image.height = kSharePictureHeight;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    // Dividing by height - 1 makes the last row exactly kSkyLow.
    const Rgb sky = mix(kSkyTop, kSkyLow, static_cast<float>(y) / (image.height - 1));
    for (int x = 0; x < image.width; ++x) {
      const Rgb ground = y >= skylineTop(x) ? kSkyline : sky;
      const Rgb c = mix(ground, kCrosshair, crosshairCover(x, y));
      uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      px[0] = channel(c.r);
      px[1] = channel(c.g);
      px[2] = channel(c.b);
      px[3] = 255;
    }
  }
  return image;
}

}  // namespace game
