// An RGBA8 image in CPU memory, shared by the modules that make pixels (UI font atlas, sprites,
// screenshots) and the renderer that uploads them. `version` changes whenever the pixels do.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, first row at the top
  uint64_t version = 1;

  bool empty() const { return width <= 0 || height <= 0; }
  static std::shared_ptr<Image> make(int w, int h) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return img;
  }
};

}  // namespace engine
