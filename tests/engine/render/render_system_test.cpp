// The GL renderer under a real (virtual) X display with Mesa's software GL: what lands on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <stb_image.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/core/log_capture.h"
#include "gl_test_support.h"

using namespace engine;
using gltest::GlTest;
using gltest::pixelAt;

namespace {

// Builds small scenes, draws them with frame() and checks the returned picture or the counters in
// render->stats(), which describe the frame just drawn. Sample points mostly come from projecting
// world positions through the same camera, so a test does not depend on hand-worked pixel
// positions. Both the projection and pixelAt count y from the bottom of the picture. Changes to
// the scene or the renderer show up in the next frame() call, so tests set up first, draw, then
// look.
constexpr int kGunLayer = 9;

class RenderSystemTest : public GlTest {
 protected:
  // The blue background cannot be mistaken for the red and green objects that the pixel checks
  // look for.
  Camera& addCamera(const Vec3& at, CameraClear clear = CameraClear::SolidColor) {
    GameObject& o = engine.createObject("Camera");
    o.transform().setPosition(at);
    Camera& c = o.addComponent<Camera>();
    c.setClearFlags(clear);
    c.setBackgroundColor({0, 0, 0.6f, 1});
    return c;
  }
  // Returns the renderer so that callers can go on to scale the box through its transform or give
  // it a material of its own.
  MeshRenderer& addBox(const Vec3& at, std::shared_ptr<Material> material, int layer = 0) {
    GameObject& o = engine.createObject("Box");
    o.setLayer(layer);
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), std::move(material));
  }
  Light& addSun() {
    GameObject& o = engine.createObject("Sun");
    o.transform().setEulerAngles({50, 30, 0});
    return o.addComponent<Light>(LightType::Directional);
  }
  Vec2 screenOf(const Camera& cam, const Vec3& world) { return Vec2(cam.worldToScreenPoint(world)); }
};

TEST_F(RenderSystemTest, SceneScreenshotShowsTheRedBoxWhereTheCameraProjectsIt) {
  Camera& cam = addCamera({0, 0, 0}, CameraClear::Sky);
  Environment env;
  env.sky.top = {0.1f, 0.2f, 0.9f};
  env.sky.horizon = {0.8f, 0.8f, 0.8f};
  env.sky.bottom = {0.2f, 0.15f, 0.1f};
  engine.createObject("Settings").addComponent<RenderSettings>(env);
  addSun();
  addBox({2.0f, 0.0f, 8.0f}, Material::make({1, 0, 0, 1}));  // right of centre

  const Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  const Vec2 box = screenOf(cam, {2.0f, 0.0f, 8.0f});
  EXPECT_GT(box.x, kWidth * 0.5f);
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(box.x), static_cast<int>(box.y))));
  EXPECT_FALSE(gltest::isReddish(pixelAt(img, kWidth / 4, kHeight / 2)));  // left of centre: sky
  // The sky is bluest at the top and darkest at the bottom.
  const auto top = pixelAt(img, 5, kHeight - 2), bottom = pixelAt(img, 5, 1);
  EXPECT_GT(top.b, top.r);
  // The bottom colour's channels add up to 0.45 and the top's to 1.2, so the order holds even with
  // some of the horizon mixed in.
  EXPECT_LT(int(bottom.r) + bottom.g + bottom.b, int(top.r) + top.g + top.b);
  // Collects the distinct RGB values, leaving alpha out. A flat sky behind a flat box would give
  // two, so more than ten means that the gradient is really there.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 10u);
}

TEST_F(RenderSystemTest, ScreenshotsGoToPngFiles) {
  addCamera({0, 0, 0});
  addBox({0, 0, 5}, Material::make({1, 0, 0, 1}, false));
  // The process id in the folder name keeps test runs going on at the same time from overwriting
  // each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string requested = (dir / "requested.png").string();
  // There are two ways to a file: a request made before the frame it is to capture, and a direct
  // save after that frame, which reports whether it worked.
  render->requestScreenshot(requested);
  frame();
  const std::string saved = (dir / "saved.png").string();
  ASSERT_TRUE(render->saveScreenshot(saved));
  for (const std::string& path : {requested, saved}) {
    SCOPED_TRACE(path);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image expand the pixels to RGBA whatever the file holds,
    // which the offset below relies on; n receives the file's own channel count.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_TRUE(gltest::isReddish({px[centre], px[centre + 1], px[centre + 2], 255}));
    stbi_image_free(px);
  }
  // The folders in this path do not exist, so the file cannot be opened and the failure has to
  // come back as false.
  EXPECT_FALSE(render->saveScreenshot((dir / "missing" / "folder" / "x.png").string()));
  std::filesystem::remove_all(dir);
}

TEST_F(RenderSystemTest, GunCameraDrawsOverTheMainViewWithItsDepthOnlyClear) {
  Camera& main = addCamera({0, 0, 0});
  // The two masks split the scene: the main camera leaves out the gun layer and the gun camera
  // draws nothing else, so each box appears through one camera.
  main.setCullingMask(kAllLayers & ~Layers::bit(kGunLayer));
  Camera& gun = addCamera({0, 0, 0}, CameraClear::DepthOnly);
  // The higher depth places this camera after the main one; drawn first, its gun would be covered
  // by the main view.
  gun.setDepth(1);
  gun.setFieldOfView(32.0f);
  gun.setCullingMask(Layers::bit(kGunLayer));
  // A wall right in front of the player, and the gun further away in the world: the gun still
  // shows, because its camera starts from a clear depth buffer.
  addBox({0, 0, 3}, Material::make({1, 0, 0, 1}, false)).transform().setLocalScale({1.5f, 1.5f, 0.2f});
  addBox({0.0f, -0.3f, 6.0f}, Material::make({0, 1, 0, 1}, false), kGunLayer).transform().setLocalScale({0.3f, 0.3f, 0.3f});

  const Image img = frame();
  const Vec2 gunAt = screenOf(gun, {0.0f, -0.3f, 6.0f});
  EXPECT_TRUE(gltest::isGreenish(pixelAt(img, static_cast<int>(gunAt.x), static_cast<int>(gunAt.y))));
  // The wall reaches 0.75 to each side and its front face is at z = 2.9, so this point lies on
  // that face near its upper right corner, clear of the gun.
  const Vec2 wallEdge = screenOf(main, {0.6f, 0.6f, 2.9f});
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(wallEdge.x), static_cast<int>(wallEdge.y))));
  const auto corner = pixelAt(img, 2, 2);  // the main camera's background survives
  EXPECT_GT(corner.b, 120);
  EXPECT_LT(corner.r, 20);
  EXPECT_EQ(render->stats().cameras, 2);
}

TEST_F(RenderSystemTest, IdenticalBoxesShareOneDrawCall) {
  addCamera({0, 5, -20});
  addSun();
  const auto shared = Material::make({0.8f, 0.8f, 0.8f, 1});
  std::vector<MeshRenderer*> boxes;
  // Ten columns from x = -7 to 6.5 and ten rows from y = 0 to 9, all in view of a camera 30 units
  // away; a box out of view would lower the instance count.
  for (int i = 0; i < 100; ++i)
    boxes.push_back(&addBox({static_cast<float>(i % 10) * 1.5f - 7.0f, static_cast<float>(i / 10) - 0.0f, 10.0f}, shared));

  frame();
  EXPECT_EQ(render->stats().drawCalls, 1);
  EXPECT_EQ(render->stats().instances, 100);
  render->setBatching(false);
  frame();
  EXPECT_EQ(render->stats().drawCalls, 100);
  render->setBatching(true);
  // The new colour is the same for every box, yet they no longer share a draw call: batching goes
  // by the material object, not by its values.
  for (MeshRenderer* b : boxes) b->ownMaterial().color = {0.5f, 0.5f, 0.5f, 1};  // 100 materials now
  frame();
  EXPECT_EQ(render->stats().drawCalls, 100);
}

TEST_F(RenderSystemTest, MirroredObjectsShowTheFacesTheirMirrorImageTurnsToTheCamera) {
  Camera& cam = addCamera({0, 0, 0});
  cam.setBackgroundColor({0, 0, 0, 1});
  const auto red = Material::make({1, 0, 0, 1}, false);
  struct Case {
    const char* what;
    // One negative axis reverses the winding of the triangles. Mirroring across X keeps the quad's
    // front towards the camera, so the renderer must allow for the reversal or the quad would
    // vanish. Mirroring across Z turns the front away, although a flat quad's corners stay where
    // they were.
    Vec3 scale;
    Vec3 euler;
    bool seen;
  };
  // One-sided quads facing the camera unless turned or mirrored away from it.
  const Case cases[] = {{"plain", {1, 1, 1}, {0, 0, 0}, true},
                        {"mirrored across X", {-1, 1, 1}, {0, 0, 0}, true},
                        {"mirrored across Z, now facing away", {1, 1, -1}, {0, 0, 0}, false},
                        {"turned away", {1, 1, 1}, {0, 180, 0}, false}};
  std::vector<Vec3> places;
  for (const Case& c : cases) {
    GameObject& o = engine.createObject(c.what);
    // The number of places so far gives the next x, so the quads stand at -2.25, -0.75, 0.75 and
    // 2.25 without overlapping.
    places.push_back({static_cast<float>(places.size()) * 1.5f - 2.25f, 0.0f, 6.0f});
    o.transform().setPosition(places.back());
    o.transform().setEulerAngles(c.euler);
    o.transform().setLocalScale(c.scale);
    o.addComponent<MeshRenderer>(primitiveMesh(Primitive::Quad), red);
  }
  const Image img = frame();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Vec2 at = screenOf(cam, places[i]);
    EXPECT_EQ(gltest::isReddish(pixelAt(img, static_cast<int>(at.x), static_cast<int>(at.y))), cases[i].seen);
  }
  // The quads that face away still count here: they are submitted with their batch and dropped as
  // back faces, so the four quads make one plain pair and one mirrored pair.
  EXPECT_EQ(render->stats().drawCalls, 2);  // mirrored ones batch apart, with their winding flipped
}

TEST_F(RenderSystemTest, ObjectsOutOfViewOrOffTheMaskAreNotDrawn) {
  Camera& cam = addCamera({0, 0, 0});
  cam.setCullingMask(Layers::bit(0));
  addBox({0, 0, -5}, Material::make({1, 0, 0, 1}));  // behind
  addBox({0, 0, 5}, Material::make({1, 0, 0, 1}), 3);  // ahead, on a layer the camera skips
  frame();
  EXPECT_EQ(render->stats().drawCalls, 0);
  // Only the box behind the camera counts as culled; one on a masked layer is passed over without
  // being counted.
  EXPECT_EQ(render->stats().culled, 1);
}

TEST_F(RenderSystemTest, LightIntensityCanChangeEveryFrame) {
  addCamera({0, 0, 0});
  addBox({0, 0, 4}, Material::make({1, 1, 1, 1})).transform().setLocalScale({3, 3, 0.2f});
  GameObject& bulb = engine.createObject("Bulb");
  // The bulb hangs between the camera and the wall, whose front face at z = 3.9 is 1.9 away and so
  // well within the range of 6.
  bulb.transform().setPosition({0, 0, 2});
  Light& light = bulb.addComponent<Light>(LightType::Point);
  light.setRange(6.0f);
  RenderSettings& settings = engine.createObject("Settings").addComponent<RenderSettings>();
  // Without ambient light the bulb is the only source, which is what lets the check for darkness
  // ask for exactly 0.
  settings.environment().ambient = Vec3(0.0f);

  const auto brightness = [&](float intensity) {
    light.setIntensity(intensity);
    return pixelAt(frame(), kWidth / 2, kHeight / 2).r;
  };
  // The three frames are drawn in this order, so the light goes up and then down to nothing; a
  // value kept from an earlier frame would show.
  const int dim = brightness(0.3f), bright = brightness(1.0f), off = brightness(0.0f);
  EXPECT_EQ(off, 0);
  EXPECT_GT(dim, 10);
  EXPECT_GT(bright, dim + 40);
}

TEST_F(RenderSystemTest, FogTurnsFarObjectsIntoTheFogColour) {
  Camera& cam = addCamera({0, 0, 0});
  RenderSettings& settings = engine.createObject("Settings").addComponent<RenderSettings>();
  settings.environment().fog.mode = FogMode::Linear;
  settings.environment().fog.color = {0, 1, 0};
  settings.environment().fog.start = 5.0f;
  settings.environment().fog.end = 10.0f;
  // The near box is closer than the fog's start at 5 and keeps its red. The far one, scaled to 4,
  // has its front face at z = 18, past the end at 10, and turns wholly green.
  const Vec3 nearBox{-1.0f, 0, 4}, farBox{4.0f, 0, 20};
  addBox(nearBox, Material::make({1, 0, 0, 1}, false));
  addBox(farBox, Material::make({1, 0, 0, 1}, false)).transform().setLocalScale(Vec3(4.0f));
  const Image img = frame();
  const Vec2 nearAt = screenOf(cam, nearBox), farAt = screenOf(cam, farBox);
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(nearAt.x), static_cast<int>(nearAt.y))));
  EXPECT_TRUE(gltest::isGreenish(pixelAt(img, static_cast<int>(farAt.x), static_cast<int>(farAt.y))));
}

TEST_F(RenderSystemTest, TexturesShowTheRightWayUp) {
  addCamera({0, 0, 0});
  auto image = Image::make(2, 2);  // top row red, bottom row blue
  // Pixels take four bytes each, row by row from the top: 0 and 1 are the top row and get red at
  // offset 0, 2 and 3 are the bottom row and get blue at offset 2.
  for (int i = 0; i < 2; ++i) {
    image->rgba[i * 4 + 0] = 255;
    image->rgba[(2 + i) * 4 + 2] = 255;
  }
  for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
  auto material = Material::make({1, 1, 1, 1}, false);
  material->texture = image;
  GameObject& o = engine.createObject("Poster");
  o.transform().setPosition({0, 0, 2});
  o.transform().setLocalScale({4, 4, 1});
  o.addComponent<MeshRenderer>(primitiveMesh(Primitive::Quad), material);
  const Image img = frame();
  // Samples close to the upper and lower edges, away from the middle, where filtering can blend
  // the two rows.
  const auto top = pixelAt(img, kWidth / 2, kHeight - 10), bottom = pixelAt(img, kWidth / 2, 10);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 60);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 60);
}

TEST_F(RenderSystemTest, TextureWithMissingPixelsIsDrawnWithoutIt) {
  addCamera({0, 0, 0});
  auto broken = std::make_shared<Image>();
  broken->width = 64;
  broken->height = 64;
  // The full picture would take 64 * 64 * 4 = 16384 bytes, so an upload that trusted width and
  // height would read far past these 16.
  broken->rgba.assign(16, 0);  // far fewer bytes than 64 x 64 pixels need
  auto material = Material::make({1, 0, 0, 1}, false);
  material->texture = broken;
  addBox({0, 0, 3}, material);
  // The capture has to exist before frame(), because the message is logged while the box is being
  // drawn.
  LogCapture log;
  // The box is still drawn, in the material's own red, instead of being left out along with its
  // texture.
  EXPECT_TRUE(gltest::isReddish(pixelAt(frame(), kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(log.contains("drawn without it"));
}

// Overwrites the pixels already there and does not resize, so the image must have its full buffer
// first; an empty one stays empty. The length must be a multiple of four, since whole pixels are
// written.
void fill(Image& img, glm::u8vec4 colour) {
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    for (int ch = 0; ch < 4; ++ch) img.rgba[i + ch] = colour[ch];
}

TEST_F(RenderSystemTest, CubeMapSkyShowsTheFaceTheCameraLooksAt) {
  Camera& cam = addCamera({0, 0, 0}, CameraClear::Sky);
  Environment env;
  // The faces follow the cube map order of GL: +X, -X, +Y, -Y, +Z, -Z. Six different colours make
  // a swapped pair visible.
  const glm::u8vec4 colours[6] = {{255, 0, 0, 255}, {0, 255, 255, 255}, {0, 0, 255, 255},
                                  {255, 255, 0, 255}, {0, 255, 0, 255}, {255, 0, 255, 255}};
  for (int face = 0; face < 6; ++face) {
    auto img = Image::make(4, 4);
    fill(*img, colours[face]);
    env.skyCube[face] = img;
  }
  engine.createObject("Settings").addComponent<RenderSettings>(env);
  struct Case {
    const char* what;
    Vec3 euler;
    int face;
  };
  // A pitch of -90 looks up, so the camera should then see face 2.
  const Case cases[] = {{"forward is +Z", {0, 0, 0}, 4}, {"right is +X", {0, 90, 0}, 0}, {"up is +Y", {-90, 0, 0}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam.transform().setEulerAngles(c.euler);
    const auto p = pixelAt(frame(), kWidth / 2, kHeight / 2);
    // Each face is one flat colour and the sample is at the centre of the view, so the match can
    // be exact.
    EXPECT_EQ(glm::u8vec3(p), glm::u8vec3(colours[c.face]));
  }
}

TEST_F(RenderSystemTest, NewSkyFacesShowEvenWhereTheOldOnesLay) {
  // A new level's sky may well be allocated just where the last one's was freed. Faces built in
  // storage kept here make that certain: the renderer must not take them for the old ones.
  addCamera({0, 0, 0}, CameraClear::Sky);
  // Lives outside the lambda so that both skies build face n at the same address. The alignment is
  // needed because an Image is constructed directly in these bytes.
  alignas(Image) std::byte storage[6][sizeof(Image)];
  const auto skyOf = [&](glm::u8vec4 colour) {
    Environment env;
    for (int face = 0; face < 6; ++face) {
      Image* img = new (storage[face]) Image();
      img->width = img->height = 4;
      img->rgba.resize(4 * 4 * 4);
      fill(*img, colour);
      // The bytes belong to the array and not to the heap, so the deleter runs the destructor and
      // frees nothing; the default delete would be wrong here.
      env.skyCube[face] = std::shared_ptr<const Image>(img, [](const Image* i) { i->~Image(); });
    }
    return env;
  };
  GameObject& first = engine.createObject("Level one");
  first.addComponent<RenderSettings>(skyOf({255, 0, 0, 255}));
  EXPECT_TRUE(gltest::isReddish(pixelAt(frame(), kWidth / 2, kHeight / 2)));
  GameObject::destroy(first);
  // A frame passes between destroying the first level and building the second, so that the old
  // faces are released before new ones are constructed in their storage.
  frame();
  GameObject& second = engine.createObject("Level two");
  second.addComponent<RenderSettings>(skyOf({0, 255, 0, 255}));
  EXPECT_TRUE(gltest::isGreenish(pixelAt(frame(), kWidth / 2, kHeight / 2)));
  GameObject::destroy(second);  // its faces must go before the storage does
  frame();
}

TEST_F(RenderSystemTest, TracersAndParticlesShowOnScreen) {
  Camera& cam = addCamera({0, 0, 0});
  // Additive red on the usual blue background would come out purple, so this scene uses black.
  cam.setBackgroundColor({0, 0, 0, 1});
  LineRenderer& tracer = engine.createObject("Tracer").addComponent<LineRenderer>();
  tracer.setPositions({{-3, 1, 6}, {3, 1, 6}});
  tracer.setWidth(0.2f, 0.2f);
  tracer.setColors({0, 1, 0, 1}, {0, 1, 0, 1});
  ParticleSettings s;
  s.playOnAwake = false;
  // At rest, the three particles stay on the object and overlap. At 1.5 across they reach up to y
  // = -0.25, well below the line at y = 1, so neither sample sees the other effect.
  s.startSpeed = {0, 0};
  s.startSize = {1.5f, 1.5f};
  s.startColor = {1, 0, 0, 1};
  s.additive = true;
  GameObject& puff = engine.createObject("Puff");
  puff.transform().setPosition({0, -1, 6});
  puff.addComponent<ParticleSystem>(s).emit(3);

  const Image img = frame();
  const Vec2 lineAt = screenOf(cam, {1, 1, 6}), puffAt = screenOf(cam, {0, -1, 6});
  EXPECT_TRUE(gltest::isGreenish(pixelAt(img, static_cast<int>(lineAt.x), static_cast<int>(lineAt.y))));
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, static_cast<int>(puffAt.x), static_cast<int>(puffAt.y))));
  EXPECT_EQ(render->stats().drawCalls, 2);  // one blended batch, one additive
}

TEST_F(RenderSystemTest, UiIsDrawnOnTopFromTheBottomLeft) {
  addCamera({0, 0, 0});
  // Scaled to 10, the box fills the view behind the UI, so wherever the rectangle does not cover,
  // red shows.
  addBox({0, 0, 8}, Material::make({1, 0, 0, 1}, false)).transform().setLocalScale(Vec3(10.0f));
  UiDrawList list;
  list.screenSize = Vec2(kWidth, kHeight);
  UiBatch batch;
  const Vec4 green{0, 1, 0, 1};
  const UiVertex a{{0, 0}, {0, 0}, green}, b{{40, 0}, {1, 0}, green}, c{{40, 30}, {1, 1}, green}, d{{0, 30}, {0, 1}, green};
  // The two triangles share the diagonal from a to c and together cover 40 by 30 pixels from the
  // bottom left corner.
  batch.vertices = {a, b, c, a, c, d};
  list.batches.push_back(batch);
  // The callback hands out a pointer to the local list, so the list has to outlive the frame()
  // call that draws it.
  render->setUiSource([&] { return &list; });
  const Image img = frame();
  EXPECT_TRUE(gltest::isGreenish(pixelAt(img, 10, 10)));
  // The same distance from the top edge must still be red; with y counted from the top, this pixel
  // and the one above would trade colours. The last check lies past the rectangle's right edge at
  // 40.
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, 10, kHeight - 10)));
  EXPECT_TRUE(gltest::isReddish(pixelAt(img, 60, 10)));
}

}  // namespace
