// PNG writing of engine images, without GL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <stb_image.h>

#include "engine/core/log_capture.h"
#include "engine/render/screenshot.h"

using namespace engine;

namespace {

// Writes small images to PNG files in the temporary folder and decodes them with stb_image to
// check size and row order, then checks that an image lacking its pixels is refused with a log
// message and leaves no file.
TEST(WritePngTest, WritesTheImageTopRowFirst) {
  auto img = Image::make(3, 2);
  img->rgba[0] = 255;  // top-left red
  for (size_t i = 3; i < img->rgba.size(); i += 4) img->rgba[i] = 255;
  const auto path = std::filesystem::temp_directory_path() / ("png_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(writePng(*img, path.string()));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // Written bottom row first, the red pixel would land at byte 3 * 4 = 12 and this one would be 0.
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[4], 0);
  stbi_image_free(px);
  std::filesystem::remove(path);
}

TEST(WritePngTest, RefusesImagesWithoutTheirPixels) {
  Image empty;
  Image shortOfBytes;
  shortOfBytes.width = 10;
  shortOfBytes.height = 10;
  // A 10 x 10 RGBA image needs 400 bytes; these cover three pixels.
  shortOfBytes.rgba.assign(12, 0);
  LogCapture log;
  const auto path = (std::filesystem::temp_directory_path() / "never_written.png").string();
  EXPECT_FALSE(writePng(empty, path));
  EXPECT_FALSE(writePng(shortOfBytes, path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log.contains("no picture"));
}

}  // namespace
