// The map plan painter: axis-aligned rectangles into an RGBA picture, lowest props first.
#include "game/menus/map_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Canvas {
  engine::Image& image;
  Vec2 origin;   // picture pixel of the map's (-x, +z) corner
  float scale;   // pixels per metre

  void fill(int x0, int y0, int x1, int y1, Vec3 colour) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width), y1 = std::min(y1, image.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        px[3] = 255;
      }
  }
  /// The map rectangle centred at (x, z) of extents (w, d), +Z up the picture.
  void fillArea(float x, float z, float w, float d, Vec3 colour) {
    const float left = origin.x + (x - w * 0.5f) * scale, top = origin.y + (-z - d * 0.5f) * scale;
    fill(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
         static_cast<int>(std::ceil(left + w * scale)), static_cast<int>(std::ceil(top + d * scale)), colour);
  }
};

// The sky from top to bottom of the frame: its top colour into the horizon's.
void paintSky(engine::Image& image, const engine::SkyGradient& sky) {
  Canvas whole{image, {0, 0}, 1};
  for (int y = 0; y < image.height; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(std::max(image.height - 1, 1));
    whole.fill(0, y, image.width, y + 1, glm::mix(sky.top, sky.horizon, t));
  }
}

// A prop's footprint turns with its yaw; a quarter turn swaps width and depth.
Vec2 footprint(const PropLayout& prop) {
  const bool quarterTurn = std::fmod(std::abs(std::round(prop.rotation.y / 90.0f)), 2.0f) == 1.0f;
  return quarterTurn ? Vec2(prop.size.z, prop.size.x) : Vec2(prop.size.x, prop.size.z);
}

Vec3 propShade(const PropLayout& prop) {
  if (prop.glow) return glm::mix(prop.colour, Vec3(1.0f), 0.4f);
  const float height = std::clamp(prop.size.y / 12.0f, 0.0f, 1.0f);  // a tall hangar reads lighter than a crate
  return glm::mix(prop.colour * 0.8f, glm::mix(prop.colour, Vec3(1.0f), 0.3f), height);
}

}  // namespace

std::shared_ptr<const engine::Image> mapPicture(const MapLayout& map, int width, int height) {
  auto image = engine::Image::make(width, height);
  paintSky(*image, map.environment.sky);
  const float margin = std::max(4.0f, 0.06f * static_cast<float>(std::min(width, height)));
  const float scale = std::min((width - 2 * margin) / map.size.x, (height - 2 * margin) / map.size.y);
  const Vec2 centre{width * 0.5f, height * 0.5f};
  Canvas plan{*image, centre, scale};
  const float wall = std::max(1.5f / scale, 1.0f);  // at least a pixel and a half wide
  plan.fillArea(0, 0, map.size.x + 2 * wall, map.size.y + 2 * wall, map.wallColour);
  plan.fillArea(0, 0, map.size.x, map.size.y, map.floorColour);
  std::vector<const PropLayout*> props;
  for (const PropLayout& p : map.props) props.push_back(&p);
  std::stable_sort(props.begin(), props.end(), [](const PropLayout* a, const PropLayout* b) {
    return a->position.y + a->size.y < b->position.y + b->size.y;
  });
  for (const PropLayout* p : props) {
    const Vec2 area = footprint(*p);
    plan.fillArea(p->position.x, p->position.z, area.x, area.y, propShade(*p));
  }
  return image;
}

}  // namespace game
