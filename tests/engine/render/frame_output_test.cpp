// How a frame reaches the window: the 3-D view at a render scale under a full-resolution UI, the
// sky behind opaque meshes and in front of blended ones, frames that are not kept, and a first
// frame the render system's warm-up draws leave no trace in.
#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "gl_test_support.h"

using namespace engine;
using gltest::GlTest;
using gltest::pixelAt;

namespace {

// Draws small scenes through a real window and checks the resulting pixels, taken from the kept
// frame or from a screenshot file. The fixture's helpers put a camera, boxes and a UI rectangle
// into the inherited engine, and the tests then set the renderer's options and call frame().
// Options and screenshot requests have to be in place before frame(), since that call does the
// drawing. FirstFrameTest builds on the same fixture and repeats one comparison for each
// FrameRoute. The blue background of 0.6 comes out near 153, above the threshold of 120 used for
// it.
class FrameOutputTest : public GlTest {
 protected:
  Camera& addCamera(CameraClear clear) {
    Camera& c = engine.createObject("Camera").addComponent<Camera>();
    c.setClearFlags(clear);
    c.setBackgroundColor({0, 0, 0.6f, 1});
    return c;
  }
  MeshRenderer& addBox(const Vec3& at, const Vec4& colour, bool transparent = false) {
    GameObject& o = engine.createObject("Box");
    o.transform().setPosition(at);
    auto material = Material::make(colour, false);
    material->transparent = transparent;
    return o.addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), material);
  }
  /// A green UI rectangle from (x0, y0) to (x1, y1) in screen pixels.
  void showUiRect(float x0, float y0, float x1, float y1) {
    ui.screenSize = Vec2(kWidth, kHeight);
    const Vec4 green{0, 1, 0, 1};
    const UiVertex a{{x0, y0}, {0, 0}, green}, b{{x1, y0}, {1, 0}, green}, c{{x1, y1}, {1, 1}, green},
        d{{x0, y1}, {0, 1}, green};
    ui.batches = {UiBatch{nullptr, {a, b, c, a, c, d}}};
    // The source hands out the address of the fixture's own list, so the list must outlive the
    // frames drawn from it; a local one would dangle.
    render->setUiSource([this] { return &ui; });
  }
  UiDrawList ui;
};

TEST_F(FrameOutputTest, ScaledViewFillsTheWindowUnderAUiAtFullResolution) {
  Camera& cam = addCamera(CameraClear::SolidColor);
  const Vec3 boxAt{1.5f, 1.0f, 8.0f};  // up and right: outside the bottom-left part a small view covers
  addBox(boxAt, {1, 0, 0, 1});
  // The far edges, 51 and 31, are odd on purpose of the check: at half scale they would fall at
  // 25.5 and 15.5, inside a pixel, so a UI drawn with the view could not end exactly after pixel
  // (50, 30).
  showUiRect(10, 10, 51, 31);
  render->setRenderScale(0.5f);

  const Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  const Vec2 box = Vec2(cam.worldToScreenPoint(boxAt));
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(box.x), static_cast<int>(box.y))));
  const auto corner = pixelAt(img, kWidth - 2, kHeight - 2);
  EXPECT_GT(corner.b, 120) << "the camera's background reaches the far corner";
  // The UI edge is sharp to the pixel: it is not scaled with the view.
  EXPECT_TRUE(gltest::isGreenish(pixelAt(img, 50, 30)));
  EXPECT_FALSE(gltest::isGreenish(pixelAt(img, 51, 31)));
  EXPECT_FALSE(gltest::isGreenish(pixelAt(img, 9, 9)));

  const struct {
    float asked, used;
  } scales[] = {{0.0f, RenderSystem::kMinRenderScale}, {2.0f, 1.0f}, {std::nanf(""), 1.0f}, {0.75f, 0.75f}};
  // A scale of 0 is raised to the minimum and 2 is lowered to 1. NaN passes through no ordinary
  // range comparison, so it has its own row and must give 1.
  for (const auto& s : scales) {
    render->setRenderScale(s.asked);
    EXPECT_EQ(render->renderScale(), s.used) << s.asked;
  }
}

// The colour the gradient sky gives a view direction, as its shader works it out.
Vec3 skyColour(const SkyGradient& sky, Vec3 dir) {
  // The blend uses dir.y as the height above the horizon, which only works for a unit vector.
  dir = glm::normalize(dir);
  // The downward branch negates dir.y because std::pow of a negative base with a fractional
  // exponent is NaN. With exponent 0.7, dir.y = 0.5 gives a weight of about 0.616, so a red of 0.9
  // at the horizon and 0.1 at the top becomes about 0.41.
  return dir.y >= 0.0f ? glm::mix(sky.horizon, sky.top, std::pow(dir.y, sky.exponent))
                       : glm::mix(sky.horizon, sky.bottom, std::pow(-dir.y, sky.exponent));
}

TEST_F(FrameOutputTest, SkyShowsAroundOpaqueMeshesAndThroughBlendedOnes) {
  Camera& cam = addCamera(CameraClear::Sky);
  // A negative pitch looks up, and the yaw turns the view off the axes, so a sky that ignored the
  // camera's rotation would not match.
  cam.transform().setEulerAngles({-20, 30, 0});
  Environment env;
  env.sky.top = {0.1f, 0.2f, 0.9f};
  env.sky.horizon = {0.9f, 0.9f, 0.8f};
  env.sky.bottom = {0.3f, 0.1f, 0.1f};
  env.sky.exponent = 0.7f;
  engine.createObject("Settings").addComponent<RenderSettings>(env);
  const Vec3 ahead = cam.transform().forward();
  const Vec3 right = cam.transform().right();
  addBox(ahead * 6.0f - right * 1.5f, {1, 0, 0, 1});
  addBox(ahead * 6.0f + right * 1.5f, {0, 1, 0, 0.5f}, true);

  const Image img = frame();
  const Vec2 opaque = Vec2(cam.worldToScreenPoint(ahead * 6.0f - right * 1.5f));
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(opaque.x), static_cast<int>(opaque.y))));
  const Vec2 blended = Vec2(cam.worldToScreenPoint(ahead * 6.0f + right * 1.5f));
  // Any depth along the pixel's ray would do, because skyColour normalizes the direction left
  // after the camera's position is taken away.
  const Vec3 far = cam.screenToWorldPoint({blended.x + 0.5f, blended.y + 0.5f, 100.0f});
  // The box's alpha is 0.5, so the result is half sky and half green: a sky green of 0.8 should
  // read 0.9, and the sky's red and blue are halved.
  const Vec3 expected = glm::mix(skyColour(env.sky, far - cam.transform().position()), Vec3(0, 1, 0), 0.5f);
  const Vec3 got = Vec3(glm::u8vec3(pixelAt(img, static_cast<int>(blended.x), static_cast<int>(blended.y)))) / 255.0f;
  EXPECT_NEAR(got.r, expected.r, 0.03f) << "half the sky shows through the blended box";
  EXPECT_NEAR(got.g, expected.g, 0.03f);
  EXPECT_NEAR(got.b, expected.b, 0.03f);
  for (const glm::ivec2 at : {glm::ivec2(3, 3), glm::ivec2(kWidth / 2, kHeight - 4), glm::ivec2(kWidth - 4, kHeight / 3)}) {
    SCOPED_TRACE(testing::Message() << "sky pixel " << at.x << "," << at.y);
    // Adding 0.5 aims the ray through the middle of the pixel, not its corner.
    const Vec3 dir = cam.screenToWorldPoint({at.x + 0.5f, at.y + 0.5f, 100.0f}) - cam.transform().position();
    const Vec3 want = skyColour(env.sky, dir);
    const Vec3 sky = Vec3(glm::u8vec3(pixelAt(img, at.x, at.y))) / 255.0f;
    EXPECT_NEAR(sky.r, want.r, 0.02f);
    EXPECT_NEAR(sky.g, want.g, 0.02f);
    EXPECT_NEAR(sky.b, want.b, 0.02f);
  }
}

TEST_F(FrameOutputTest, WithoutKeptFramesRequestedScreenshotsStillShowTheFrame) {
  addCamera(CameraClear::SolidColor);
  addBox({0, 0, 5}, {1, 0, 0, 1});
  showUiRect(0, 0, 20, 20);
  render->setKeepFrames(false);
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("frame_output_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const float scale : {1.0f, 0.5f}) {  // straight into the window, and through the scaled view
    SCOPED_TRACE(testing::Message() << "render scale " << scale);
    render->setRenderScale(scale);
    const std::string path = (dir / "requested.png").string();
    // The request comes before frame() because the frame drawn next is the one that fulfils it.
    render->requestScreenshot(path);
    EXPECT_TRUE(frame().empty()) << "nothing is kept to capture afterwards";
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, which the stride
    // of 4 below relies on.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const auto at = [&](int x, int y) {
      // Image rows are stored top first while y counts from the bottom, so at height 180, y = 5
      // reads row 174.
      const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
      return glm::u8vec4(px[i], px[i + 1], px[i + 2], px[i + 3]);
    };
    EXPECT_TRUE(gltest::isReddish(at(w / 2, h / 2)));
    EXPECT_TRUE(gltest::isGreenish(at(5, 5)));
    EXPECT_GT(at(w - 3, h - 3).b, 120) << "the background";
    stbi_image_free(px);
  }
  // A screenshot asked for after the frame needs a kept copy, and there is none, so it must fail.
  EXPECT_FALSE(render->saveScreenshot((dir / "after.png").string()));
  std::filesystem::remove_all(dir);
}

// One way of getting a frame to the window. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct FrameRoute {
  const char* name;
  bool keepFrames;
  float renderScale;
};

// Every route a frame takes to the window, each with a render system just made (and warmed up).
class FirstFrameTest : public FrameOutputTest, public testing::WithParamInterface<FrameRoute> {
 protected:
  /// One frame's pixels, read back the way the route allows: the kept copy, or the window before it
  /// is presented.
  std::vector<uint8_t> framePixels() {
    if (GetParam().keepFrames) return frame().rgba;
    const std::string path = (dir / "frame.png").string();
    render->requestScreenshot(path);
    frame();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    // An unreadable file gives an empty vector, which the caller's size check turns into a
    // failure.
    if (!px) return {};
    std::vector<uint8_t> pixels(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return pixels;
  }
  // Removing a directory that does not exist is no error, so this also holds when SetUp skipped
  // the test before it was created.
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("first_frame_" + std::to_string(getpid()));
};

TEST_P(FirstFrameTest, ShowsTheSceneAsTheNextFrameDoes) {
  std::filesystem::create_directories(dir);
  render->setKeepFrames(GetParam().keepFrames);
  render->setRenderScale(GetParam().renderScale);
  addCamera(CameraClear::Sky);
  addBox({-1, 0, 5}, {1, 0, 0, 1});
  auto textured = Material::make({1, 1, 1, 0.5f});
  textured->transparent = true;
  textured->texture = std::make_shared<const Image>(Image{.width = 2, .height = 2, .rgba = std::vector<uint8_t>(16, 200)});
  engine.createObject("Glass").addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), textured)
      .transform().setPosition({1, 0, 4});
  engine.createObject("Tracer").addComponent<LineRenderer>().setPositions({{-2, -1, 6}, {2, 1, 6}});
  showUiRect(0, 0, 20, 20);

  // No frame may be run before this call, or it would no longer compare the very first one.
  const std::vector<uint8_t> first = framePixels();
  // Stops here if nothing was read, since two empty results would compare equal below.
  ASSERT_EQ(first.size(), static_cast<size_t>(kWidth) * kHeight * 4);
  EXPECT_TRUE(first == framePixels()) << "the first frame differs from the next";
}

INSTANTIATE_TEST_SUITE_P(Routes, FirstFrameTest,
                         testing::Values(FrameRoute{"Kept", true, 1.0f}, FrameRoute{"KeptScaled", true, 0.5f},
                                         FrameRoute{"Window", false, 1.0f}, FrameRoute{"WindowScaled", false, 0.5f}),
                         [](const testing::TestParamInfo<FrameRoute>& info) { return std::string(info.param.name); });

}  // namespace
