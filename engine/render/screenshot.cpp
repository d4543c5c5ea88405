/*
 * Checks that an image holds as many bytes as its size promises, then passes them to
 * stb_image_write and logs the outcome either way.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool writePng(const Image& image, const std::string& path) {
  const size_t bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.empty() || image.rgba.size() < bytes) {
    logError("RENDER: no picture to write to {}", path);
    return false;
  }
  // The last argument is the stride: rows lie tightly packed, four bytes a pixel.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    logError("RENDER: cannot write {}", path);
    return false;
  }
  logInfo("RENDER: wrote {} ({}x{})", path, image.width, image.height);
  return true;
}

}  // namespace engine
