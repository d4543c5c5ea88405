/*
 * Draws a frame: the cameras in depth order, then the UI on top, into the window or a kept
 * framebuffer. render() picks the target, may draw the 3-D view smaller and scale it up, and
 * passes each camera to drawCamera. That gathers visible meshes into a sorted list, uploads their
 * matrices in the same order, and draws opaque meshes, sky, blended meshes and effects in turn.
 * The passes share the scratch lists in Gpu and the GL state, so their order matters. The
 * constructor runs the same drawing code once on a small built-in scene.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/screenshot.h"
#include "engine/render/shaders.h"

namespace engine {
namespace {

// Frames between sweeps of the mesh and texture caches: about ten seconds at 60 frames a second.
constexpr uint64_t kSweepEveryFrames = 600;

// One mesh to draw for the current camera. The pointers are borrowed from the component and its
// material, so a list is good only until the next collectVisible. The warm-up leaves renderer
// null, so drawMeshes must not read it.
struct DrawItem {
  const MeshRenderer* renderer;
  Material* material;
  const std::shared_ptr<Mesh>* mesh;
  float distance;
  bool mirrored;  // a negative scale turns the mesh inside out: its front faces wind clockwise
};

// Lights chosen for one camera. The arrays are zero-filled because setSceneUniforms uploads them
// whole, including the entries past the counts.
struct LightSet {
  int directionalCount = 0;
  std::array<Vec3, shaders::kMaxDirectionalLights> directionalDir{};
  std::array<Vec3, shaders::kMaxDirectionalLights> directionalColor{};
  int pointCount = 0;
  std::array<Vec4, shaders::kMaxPointLights> pointPosRange{};
  std::array<Vec3, shaders::kMaxPointLights> pointColor{};
};

// The value fills alpha as well as colour, so 255 gives opaque white.
Image solidImage(int size, uint8_t value) {
  Image img;
  img.width = img.height = size;
  img.rgba.assign(static_cast<size_t>(size) * size * 4, value);
  return img;
}

/// White with a soft round edge: particles use all of it, lines its opaque centre.
Image effectDot(int size) {
  Image img = solidImage(size, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1: at size 64, x = 0 becomes -0.984 and x = 32 becomes 0.016.
      // Alpha is full up to half the radius and reaches zero at the edge, so the corners are
      // transparent.
      const Vec2 p = (Vec2(x, y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float a = 1.0f - glm::smoothstep(0.5f, 1.0f, glm::length(p));
      img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  return img;
}

const Environment& defaultEnvironment() {
  static const Environment env;
  return env;
}

// Records into whichever vertex array and GL_ARRAY_BUFFER are bound, so both must be bound first.
// T supplies the stride and offset is in bytes.
template <class T> void pointAttribute(GLuint slot, GLint size, GLenum type, GLboolean norm, size_t offset) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, size, type, norm, sizeof(T), reinterpret_cast<void*>(offset));
}

bool seenBy(const Camera& camera, const Component& c) {
  return (camera.cullingMask() & Layers::bit(c.gameObject().layer())) != 0;
}

}  // namespace

// The GL objects and per-frame scratch, kept out of the header. The member initialisers already
// make GL calls, so a context must be current both when this is created and when it is destroyed.
struct RenderSystem::Gpu {
  gl::Program mesh{shaders::kMeshVertex, shaders::kMeshFragment, "mesh"};
  gl::Program sky{shaders::kSkyVertex, shaders::kSkyFragment, "sky"};
  gl::Program effect{shaders::kEffectVertex, shaders::kTexturedFragment, "effect"};
  gl::Program ui{shaders::kUiVertex, shaders::kTexturedFragment, "ui"};
  gl::MeshCache meshes;
  gl::TextureCache surfaceTextures{gl::TextureUse::Surface};
  gl::TextureCache uiTextures{gl::TextureUse::Ui};
  gl::CubeMap cube;
  gl::FrameTarget view;  // the 3-D view, when drawn below the window's resolution
  gl::FrameTarget kept;  // the finished frame, when frames are kept
  gl::StreamBuffer instances, effects, uiVertices;
  GLuint effectVao = 0, uiVao = 0, skyVao = 0;
  GLuint white = gl::makeTexture(solidImage(2, 255), false);
  GLuint dot = gl::makeTexture(effectDot(64), true);
  uint64_t frames = 0;

  // Scratch reused every frame.
  std::vector<DrawItem> items;
  std::vector<Mat4> matrices;
  std::vector<EffectVertex> blended, additive;
  std::vector<UiVertex> uiScratch;

  // Each vertex array remembers the buffer bound while its attributes are set. Later draws bind
  // only the vertex array, which holds as long as the stream buffers keep the same id.
  Gpu() {
    glGenVertexArrays(1, &effectVao);
    glBindVertexArray(effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, effects.id());
    pointAttribute<EffectVertex>(0, 3, GL_FLOAT, GL_FALSE, offsetof(EffectVertex, position));
    pointAttribute<EffectVertex>(1, 2, GL_FLOAT, GL_FALSE, offsetof(EffectVertex, uv));
    pointAttribute<EffectVertex>(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(EffectVertex, color));
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices.id());
    pointAttribute<UiVertex>(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    pointAttribute<UiVertex>(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    pointAttribute<UiVertex>(2, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, color));
    glGenVertexArrays(1, &skyVao);  // the sky makes its vertices from gl_VertexID
    glBindVertexArray(0);
  }
  ~Gpu() {
    glDeleteVertexArrays(1, &effectVao);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &skyVao);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &dot);
  }
};

// warmUp draws through gpu_, so it has to come after the allocation.
RenderSystem::RenderSystem(Platform& platform) : platform_(platform) {
  ENGINE_ASSERT(platform.window(), "the render system needs a window; headless runs do without it");
  gpu_ = std::make_unique<Gpu>();
  warmUp();
}

// Defined here because destroying gpu_ needs the complete Gpu type, which only this file has.
RenderSystem::~RenderSystem() = default;

// ---------------------------------------------------------------------------------------------
// The frame

void RenderSystem::setRenderScale(float scale) {
  // NaN and infinity fall back to full resolution, since clamping cannot repair a NaN.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

void RenderSystem::setDrawDistance(float metres) {
  // Zero means no limit, leaving each camera its own far plane. Negative and non-finite values end
  // up there too.
  drawDistance_ = std::isfinite(metres) ? std::max(metres, 0.0f) : 0.0f;
}

void RenderSystem::setParticleBudget(float share) {
  // The floor of 0.01 keeps the share above zero, as ParticleSystem::setBudget expects.
  particleBudget_ = std::isfinite(share) ? std::clamp(share, 0.01f, 1.0f) : 1.0f;
  for (ParticleSystem* p : particles_) p->setBudget(particleBudget_);
}

// A system that joins after the budget was changed still starts with the current share.
void RenderSystem::add(ParticleSystem& p) {
  p.setBudget(particleBudget_);
  particles_.push_back(&p);
}

// Culling, meshes and effects all take their matrix from here, so a shortened draw distance cuts
// them at the same plane.
Mat4 RenderSystem::viewProjection(const Camera& camera) const {
  if (drawDistance_ <= 0.0f) return camera.viewProjectionMatrix();
  return camera.projectionMatrix(drawDistance_) * camera.viewMatrix();
}

void RenderSystem::render() {
  stats_ = {};
  // A window with no drawable area still yields a 1x1 target, which avoids empty framebuffers and
  // the division by the screen size in drawCameras.
  const glm::ivec2 screen = glm::max(platform_.window()->drawableSize(), glm::ivec2(1));
  const glm::ivec2 view = glm::max(glm::ivec2(glm::round(Vec2(screen) * renderScale_)), glm::ivec2(1));
  const GLuint output = bindOutput(screen);
  // At a scale of 0.75 a 1920x1080 screen gets a 1440x810 view, drawn into its own target instead
  // of the output bound just before. At full size the cameras draw straight into the output and
  // the spare target is freed.
  if (view != screen) gpu_->view.bind(view);
  else if (gpu_->view.id()) gpu_->view.release();
  drawCameras(view, screen);
  if (view != screen) gpu_->view.copyTo(output, screen);
  // Drawn after the copy, so the UI keeps the full resolution whatever the render scale. drawUi
  // binds no framebuffer itself and draws into the one bound at this point.
  if (const UiDrawList* list = uiSource_ ? uiSource_() : nullptr) drawUi(*list, screen);
  finishFrame(output, screen);
}

// Binds where the finished frame goes and returns its framebuffer name; 0 is the window.
GLuint RenderSystem::bindOutput(glm::ivec2 screen) {
  if (keepFrames_) {
    gpu_->kept.bind(screen);
    return gpu_->kept.id();
  }
  if (gpu_->kept.id()) gpu_->kept.release();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return 0;
}

void RenderSystem::drawCameras(glm::ivec2 view, glm::ivec2 screen) {
  // The last camera of the previous frame leaves its scissor rectangle on, and glClear obeys both
  // the scissor and the depth mask. Without these resets only part of the target would be cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // whatever no camera covers
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<const Camera*> order(cameras_.begin(), cameras_.end());
  // Lower depths draw first and higher ones over them. The stable sort keeps cameras of equal
  // depth in their list order, so overlapping ones do not swap between frames.
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (const Camera* c : order) drawCamera(*c, Vec2(view) / Vec2(screen));
}

void RenderSystem::finishFrame(GLuint output, glm::ivec2 screen) {
  // Read before present(), because the window's back buffer is undefined after a swap.
  for (const std::string& path : screenshotRequests_) writePng(gl::readFramebuffer(output, screen), path);
  screenshotRequests_.clear();
  if (keepFrames_) gpu_->kept.copyTo(0, screen);
  if (present_) platform_.window()->present();
  // The counter is raised before the test, so the first sweep comes at frame 600 and not on the
  // very first frame.
  if (++gpu_->frames % kSweepEveryFrames == 0) {
    gpu_->meshes.sweep();
    gpu_->surfaceTextures.sweep();
    gpu_->uiTextures.sweep();
  }
}

// Gives an empty image unless frames are being kept, as there is then no stored frame to read.
Image RenderSystem::captureFrame() const { return keepFrames_ ? gpu_->kept.read() : Image{}; }

bool RenderSystem::saveScreenshot(const std::string& path) const { return writePng(captureFrame(), path); }

// ---------------------------------------------------------------------------------------------
// One camera

namespace {

const Environment& environmentOf(const RenderSettings* s) { return s ? s->environment() : defaultEnvironment(); }

// Rotation only: the sky is infinitely far away.
Mat4 skyViewProjInverse(const Camera& camera) {
  // The conjugate of a unit quaternion is its inverse, so this is the view matrix without its
  // translation.
  const Mat4 rotationOnly = glm::mat4_cast(glm::conjugate(camera.transform().rotation()));
  return glm::inverse(camera.projectionMatrix() * rotationOnly);
}

// The camera's pixels on the screen, scaled to the view's resolution.
void setViewport(const Camera& camera, Vec2 viewScale) {
  // At half scale, a camera on the right half of a 1920x1080 screen goes from origin 960 and size
  // 960x1080 to origin 480 and size 480x540. The scissor repeats the rectangle because glClear
  // ignores the viewport and would wipe other cameras' areas.
  const glm::ivec2 origin(glm::round(camera.pixelOrigin() * viewScale));
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(Vec2(camera.pixelWidth(), camera.pixelHeight()) * viewScale)),
                                   glm::ivec2(1));
  glViewport(origin.x, origin.y, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, size.x, size.y);
}

}  // namespace

void RenderSystem::drawCamera(const Camera& camera, Vec2 viewScale) {
  ++stats_.cameras;
  setViewport(camera, viewScale);
  // Needed before the clears below: with depth writes off, glClear leaves the depth buffer as it
  // was.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags()) {
    case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky is drawn after the opaque meshes
    case CameraClear::SolidColor: {
      const Vec4& c = camera.backgroundColor();
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }
  // Order matters from here on. collectVisible fills the list, prepareMeshes uploads its matrices
  // and returns where the blended items begin, and the sky goes between the two halves so that
  // transparent meshes blend over it.
  collectVisible(camera);
  const size_t opaque = prepareMeshes(camera);
  drawMeshes(0, opaque);
  if (camera.clearFlags() == CameraClear::Sky) drawSky(skyViewProjInverse(camera), environmentOf(activeSettings()));
  drawMeshes(opaque, gpu_->items.size());
  drawEffects(camera);
}

void RenderSystem::drawSky(const Mat4& inverseViewProj, const Environment& env) {
  gl::Program& sky = gpu_->sky;
  sky.use();
  sky.set("uInverseViewProj", inverseViewProj);
  const bool cube = env.hasCubeMap();
  sky.set("uCube", cube ? 1 : 0);
  // The cube map goes on unit 1, leaving unit 0 for the 2-D textures of the other passes; unit 0
  // is made active again afterwards.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? gpu_->cube.get(env.skyCube) : 0);
  sky.set("uCubeMap", 1);
  glActiveTexture(GL_TEXTURE0);
  sky.set("uTop", env.sky.top);
  sky.set("uHorizon", env.sky.horizon);
  sky.set("uBottom", env.sky.bottom);
  // Keeps a zero or negative exponent from reaching the shader.
  sky.set("uExponent", std::max(env.sky.exponent, 1e-3f));
  // At the far plane, behind everything: only pixels no opaque mesh covered pass the depth test.
  glEnable(GL_DEPTH_TEST);
  // The depth buffer is cleared to 1, the depth of the far plane itself, so GL_LESS would reject
  // the whole sky. The usual test and depth writes are restored after the draw.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(gpu_->skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

// Rebuilds the shared item list for one camera. Renderers without a mesh, material or indices, or
// on a layer the camera does not show, are skipped without counting as culled; that number covers
// frustum misses only.
void RenderSystem::collectVisible(const Camera& camera) {
  const Frustum frustum(viewProjection(camera));
  const Vec3 eye = camera.transform().position();
  auto& items = gpu_->items;
  items.clear();
  for (const MeshRenderer* r : renderers_) {
    if (!r->mesh() || !r->material() || r->mesh()->indices.empty() || !seenBy(camera, *r)) continue;
    const Aabb b = r->worldBounds();
    if (!frustum.intersects(b)) {
      ++stats_.culled;
      continue;
    }
    // The determinant's sign tells an odd number of flips from an even one: a scale of (-1, 1, 1)
    // gives -1 and is mirrored, while (-1, -1, 1) gives 1 and is an ordinary rotation.
    const bool mirrored = glm::determinant(glm::mat3(r->transform().localToWorld())) < 0.0f;
    items.push_back({r, r->material().get(), &r->mesh(), glm::distance(eye, b.center()), mirrored});
  }
  // Opaque first, grouped by material, mesh and winding, near to far within a group so hidden
  // pixels fail the depth test before they are shaded; blended ones after, far to near.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->transparent != b.material->transparent) return !a.material->transparent;
    if (a.material->transparent) return a.distance > b.distance;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.distance < b.distance;
  });
}

namespace {

// Chooses the lights that fit the shader's fixed arrays: directional ones by intensity, point ones
// by score, after dropping unlit lights and points whose range does not reach into the view.
LightSet pickLights(const std::vector<Light*>& lights, const Vec3& eye, const Frustum& frustum) {
  std::vector<const Light*> dirs, points;
  for (const Light* l : lights) {
    if (l->intensity() <= 0.0f) continue;
    if (l->type() == LightType::Directional) dirs.push_back(l);
    else if (frustum.intersectsSphere(l->transform().position(), l->range())) points.push_back(l);
  }
  std::sort(dirs.begin(), dirs.end(), [](const Light* a, const Light* b) { return a->intensity() > b->intensity(); });
  // Nearness counts as well as strength: intensity 4 at distance 3 scores 1, ahead of intensity 5
  // at distance 9 with 0.5. The added 1 avoids dividing by zero at the eye.
  const auto score = [&](const Light* l) { return l->intensity() / (1.0f + glm::distance(eye, l->transform().position())); };
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) { return score(a) > score(b); });
  LightSet set;
  set.directionalCount = std::min<int>(static_cast<int>(dirs.size()), shaders::kMaxDirectionalLights);
  for (int i = 0; i < set.directionalCount; ++i) {
    set.directionalDir[i] = glm::normalize(dirs[i]->transform().forward());
    set.directionalColor[i] = dirs[i]->color() * dirs[i]->intensity();
  }
  set.pointCount = std::min<int>(static_cast<int>(points.size()), shaders::kMaxPointLights);
  for (int i = 0; i < set.pointCount; ++i) {
    set.pointPosRange[i] = Vec4(points[i]->transform().position(), points[i]->range());
    set.pointColor[i] = points[i]->color() * points[i]->intensity();
  }
  return set;
}

void setSceneUniforms(gl::Program& p, const Camera& camera, const Mat4& viewProj, const Environment& env,
                      const Fog& fog, const LightSet& lights) {
  p.set("uViewProj", viewProj);
  p.set("uCameraPos", camera.transform().position());
  p.set("uAmbient", env.ambient);
  // The enum's number goes to the shader as it is (Off 0, Linear 1, Exponential 2,
  // ExponentialSquared 3), so reordering FogMode means changing the shader too.
  p.set("uFogMode", static_cast<int>(fog.mode));
  p.set("uFogColor", fog.color);
  p.set("uFogParams", Vec3(fog.start, fog.end, fog.density));
  p.set("uDirectionalCount", lights.directionalCount);
  glUniform3fv(p.uniform("uDirectionalDir"), shaders::kMaxDirectionalLights, &lights.directionalDir[0].x);
  glUniform3fv(p.uniform("uDirectionalColor"), shaders::kMaxDirectionalLights, &lights.directionalColor[0].x);
  p.set("uPointCount", lights.pointCount);
  glUniform4fv(p.uniform("uPointPosRange"), shaders::kMaxPointLights, &lights.pointPosRange[0].x);
  glUniform3fv(p.uniform("uPointColor"), shaders::kMaxPointLights, &lights.pointColor[0].x);
  p.set("uTexture", 0);
}

void setMaterial(gl::Program& p, const Material& m, gl::TextureCache& textures, GLuint white) {
  p.set("uColor", m.color);
  p.set("uLit", m.lit ? 1 : 0);
  p.set("uEmission", m.emission);
  p.set("uTextureScale", m.textureScale);
  // A result of 0 marks the material as untextured. The white texture is bound all the same, so
  // the sampler never points at an empty unit.
  const GLuint tex = textures.get(m.texture, 0);
  p.set("uTextured", tex ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : white);
  if (m.transparent) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

// Blending and depth writes are missing here because setMaterial sets them for each material.
void setOpaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
}

bool sameBatch(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh->get() == b.mesh->get() && a.mirrored == b.mirrored;
}

// Makes instance 0 of the next draw read matrix firstInstance by moving the attribute pointers. A
// matrix takes four slots of 16 bytes each, so firstInstance 3 starts its columns at bytes 192,
// 208, 224 and 240. The mesh's vertex array and the instance buffer must be bound.
void pointInstances(size_t firstInstance) {
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(gl::kInstanceMatrixSlot + col, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(firstInstance * sizeof(Mat4) + col * sizeof(Vec4)));
}

}  // namespace

size_t RenderSystem::prepareMeshes(const Camera& camera) {
  const auto& items = gpu_->items;
  if (items.empty()) return 0;
  auto& matrices = gpu_->matrices;
  matrices.clear();
  // Matrix i belongs to item i, which lets drawMeshes use an item's index as its instance offset.
  // One upload serves both the opaque and the blended call.
  for (const DrawItem& it : items) matrices.push_back(it.renderer->transform().localToWorld());
  gpu_->instances.upload(matrices.data(), matrices.size() * sizeof(Mat4));
  gl::Program& p = gpu_->mesh;
  p.use();
  const Mat4 viewProj = viewProjection(camera);
  const Environment& env = environmentOf(activeSettings());
  Fog fog = fogEnabled_ ? env.fog : Fog{};
  // The nearer of the two far planes counts. With a draw distance of 100 and a camera far plane of
  // 1000, linear fog from 10 to 150 becomes about 6.7 to 100.
  if (drawDistance_ > 0.0f) fog = fogWithin(fog, std::min(drawDistance_, camera.farClipPlane()));
  setSceneUniforms(p, camera, viewProj, env, fog, pickLights(lights_, camera.transform().position(), Frustum(viewProj)));
  // The sort put blended items last, so the first one found is the split; with none, the whole
  // list is opaque.
  const auto firstBlended = std::find_if(items.begin(), items.end(), [](const DrawItem& it) { return it.material->transparent; });
  return static_cast<size_t>(firstBlended - items.begin());
}

// Draws items [begin, end), one instanced call per run of equal items. The program is bound again
// because the sky pass switches it between the two calls; the scene uniforms set in prepareMeshes
// stay with the program.
void RenderSystem::drawMeshes(size_t begin, size_t end) {
  const auto& items = gpu_->items;
  if (begin >= end) return;
  gpu_->mesh.use();
  setOpaqueState();
  // Starts at null so that each call sets its first material afresh, since other passes change the
  // blend state and texture in between.
  const Material* bound = nullptr;
  for (size_t first = begin; first < end;) {
    // Items A A A B give the runs 0 to 3 and 3 to 4; with batching off, each item is a run of its
    // own.
    size_t last = first + 1;
    while (batching_ && last < end && sameBatch(items[last], items[first])) ++last;
    if (items[first].material != bound) {
      bound = items[first].material;
      setMaterial(gpu_->mesh, *bound, gpu_->surfaceTextures, gpu_->white);
    }
    // MeshBuilder winds front faces counter-clockwise on screen; a mirror image reverses that.
    glFrontFace(items[first].mirrored ? GL_CW : GL_CCW);
    const gl::MeshBuffers& mb = gpu_->meshes.get(*items[first].mesh);
    glBindVertexArray(mb.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->instances.id());
    pointInstances(first);
    const auto count = static_cast<GLsizei>(last - first);
    glDrawElementsInstanced(GL_TRIANGLES, mb.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.instances += count;
    // A mesh of 36 indices drawn 5 times counts as 60 triangles.
    stats_.triangles += mb.indexCount / 3 * count;
    first = last;
  }
  glBindVertexArray(0);
  // Blended materials leave depth writes off, and a later depth clear would then do nothing.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
}

// Turns blobs, lines and particles into triangles for this camera. Blended geometry is drawn in
// the order it is appended, so the order of these loops decides what lies on top.
void RenderSystem::drawEffects(const Camera& camera) {
  auto& blended = gpu_->blended;
  auto& additive = gpu_->additive;
  blended.clear();
  additive.clear();
  collectBlobs(camera, blended);  // first: they lie on the ground, under any smoke or spark
  const Vec3 eye = camera.transform().position();
  for (const LineRenderer* l : lines_)
    if (seenBy(camera, *l)) l->buildGeometry(eye, blended);
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  for (const ParticleSystem* ps : particles_)
    if (seenBy(camera, *ps)) ps->buildGeometry(right, up, ps->settings().additive ? additive : blended);
  drawEffectGeometry(viewProjection(camera));
}

// The result is appended, not replaced, so the caller clears the list. The stats count a blob once
// for each camera that shows it.
void RenderSystem::collectBlobs(const Camera& camera, std::vector<EffectVertex>& out) {
  if (!blobShadows_ || blobs_.empty()) return;
  const Frustum frustum(viewProjection(camera));
  for (const BlobShadow* b : blobs_) {
    if (!b->shown() || !seenBy(camera, *b) || !frustum.intersectsSphere(b->point(), b->radius())) continue;
    b->buildGeometry(out);
    ++stats_.blobs;
  }
}

void RenderSystem::drawEffectGeometry(const Mat4& viewProj) {
  const auto& blended = gpu_->blended;
  const auto& additive = gpu_->additive;
  if (blended.empty() && additive.empty()) return;
  gl::Program& p = gpu_->effect;
  p.use();
  p.set("uViewProj", viewProj);
  p.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu_->dot);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // Effects are still hidden behind solid meshes but write no depth, so overlapping quads do not
  // cut pieces out of one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBindVertexArray(gpu_->effectVao);
  // Both batches reuse one stream buffer, so each upload must be followed by its draw before the
  // next. Only the destination factor differs: blending dims what is behind, while GL_ONE adds to
  // it.
  const auto drawBatch = [&](const std::vector<EffectVertex>& v, GLenum dst, GLenum dstAlpha) {
    if (v.empty()) return;
    glBlendFuncSeparate(GL_SRC_ALPHA, dst, GL_ONE, dstAlpha);
    gpu_->effects.upload(v.data(), v.size() * sizeof(EffectVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(v.size() / 3);
  };
  drawBatch(blended, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawBatch(additive, GL_ONE, GL_ONE);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// UI on top

void RenderSystem::drawUi(const UiDrawList& list, glm::ivec2 size) {
  if (list.batches.empty()) return;
  auto& verts = gpu_->uiScratch;
  verts.clear();
  // Joins the batches into one array for a single upload; the draws below then walk through it by
  // offset.
  for (const UiBatch& b : list.batches) verts.insert(verts.end(), b.vertices.begin(), b.vertices.end());
  if (verts.empty()) return;
  // The last camera leaves its scissor and viewport set, which would clip the UI to that camera's
  // area.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::Program& p = gpu_->ui;
  p.use();
  // The UI's own coordinate size if the list gives one, otherwise the target's pixels.
  p.set("uScreen", list.screenSize.x > 0.0f && list.screenSize.y > 0.0f ? list.screenSize : Vec2(size));
  p.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gpu_->uiVao);
  gpu_->uiVertices.upload(verts.data(), verts.size() * sizeof(UiVertex));
  GLint first = 0;
  for (const UiBatch& b : list.batches) {
    if (b.vertices.empty()) continue;
    glBindTexture(GL_TEXTURE_2D, gpu_->uiTextures.get(b.texture, gpu_->white));
    const auto count = static_cast<GLsizei>(b.vertices.size());
    glDrawArrays(GL_TRIANGLES, first, count);
    // Batches of 6, 0 and 12 vertices draw from offsets 0 and 6. Skipping an empty one is harmless
    // because it adds nothing to the array.
    first += count;
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
  }
  glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------------
// Warm-up
//
// Drivers may compile a program's machine code only at its first draw with each blend, depth and
// texture state and target format: Mesa's software renderer takes 5-120 ms for each, which made
// the first frame of a scene several times longer than the next. One draw of each program in each
// state it is used with, at creation, pays that before any scene is drawn. The drawn area spans
// whole 64-pixel tiles and is not a power of two wide or high, as a window rarely is: that renderer
// compiles apart for both.

namespace {

constexpr int kWarmUpSize = 96;  // pixels each way, of the 3-D view; scaled up twice in the copies

std::shared_ptr<Mesh> coverTriangle() {  // over all of the viewport, drawn with identity matrices
  auto mesh = std::make_shared<Mesh>();
  // The long edge runs through (1, 1), so the triangle contains the whole -1 to 1 square without
  // the inner diagonal that two triangles would have.
  for (const Vec3& p : {Vec3(-1, -1, 0), Vec3(3, -1, 0), Vec3(-1, 3, 0)}) mesh->vertices.push_back({.position = p});
  mesh->indices = {0, 1, 2};
  mesh->changed();
  return mesh;
}

std::shared_ptr<const Image> sharedImage(int size) { return std::make_shared<const Image>(solidImage(size, 255)); }

}  // namespace

/// What the warm-up draws: meshes opaque and blended, plain and textured, mirrored and not; the sky
/// as a gradient and as a cube map; both effect blends; UI batches plain and textured.
struct RenderSystem::WarmUpScene {
  // The items point at this mesh and at the materials below, so the scene must outlive any draw
  // that uses them.
  std::shared_ptr<Mesh> mesh = coverTriangle();
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<DrawItem> items;
  Environment gradientSky, cubeSky;
  std::vector<EffectVertex> effect{{.position = Vec3(-1, -1, 0)}, {.position = Vec3(3, -1, 0)}, {.position = Vec3(-1, 3, 0)}};
  UiDrawList ui;

  WarmUpScene() {
    const std::shared_ptr<const Image> texture = sharedImage(4);
    for (const bool transparent : {false, true})
      for (const bool textured : {false, true}) {
        auto& m = materials.emplace_back(std::make_shared<Material>());
        m->transparent = transparent;
        if (textured) m->texture = texture;
        // Two blend modes, two texture choices and two windings make eight items, no two of them
        // in the same batch.
        for (const bool mirrored : {false, true}) items.push_back({nullptr, m.get(), &mesh, 0.0f, mirrored});
      }
    // One image serves as all six faces, which meets hasCubeMap's demand for equal square sizes.
    cubeSky.skyCube.fill(sharedImage(1));
    const std::vector<UiVertex> triangle{{{0, 0}, {0, 0}, Vec4(1)}, {{3, 0}, {0, 0}, Vec4(1)}, {{0, 3}, {0, 0}, Vec4(1)}};
    ui.screenSize = Vec2(1.0f);  // the triangle covers the viewport
    ui.batches = {{nullptr, triangle}, {sharedImage(3), triangle}};  // the white texel, and an image of odd size
  }
};

// The inner block releases the scene before the caches are swept, so its own references to the
// mesh and images are gone by then. The item list is cleared because it still points into that
// scene, and the stats so that none of this counts as a frame.
void RenderSystem::warmUp() {
  {
    const WarmUpScene scene;
    const glm::ivec2 size(kWarmUpSize), scaled(2 * kWarmUpSize);
    gl::FrameTarget view, kept;
    view.bind(size);
    warmUpOutput(scene, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the window: the first frame covers all of it
    warmUpOutput(scene, size);
    // The copies a frame makes: a scaled view onto the kept frame or the window, the kept frame onto it.
    kept.bind(scaled);
    view.copyTo(kept.id(), scaled);
    view.copyTo(0, scaled);
    kept.copyTo(0, scaled);
    glFinish();  // the software renderer would otherwise still be filling these pixels in the first frame
  }
  gpu_->items.clear();
  gpu_->meshes.sweep();
  gpu_->surfaceTextures.sweep();
  gpu_->uiTextures.sweep();
  stats_ = {};
}

// Draws the scene once into whatever framebuffer the caller has bound. It fills the shared lists
// directly instead of through collectVisible, with one identity matrix per item because drawMeshes
// finds matrices by item index.
void RenderSystem::warmUpOutput(const WarmUpScene& scene, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, size.x, size.y);
  gpu_->items = scene.items;
  const std::vector<Mat4> identities(scene.items.size(), Mat4(1.0f));
  gpu_->instances.upload(identities.data(), identities.size() * sizeof(Mat4));
  drawMeshes(0, scene.items.size());
  drawSky(Mat4(1.0f), scene.gradientSky);
  drawSky(Mat4(1.0f), scene.cubeSky);
  gpu_->blended = gpu_->additive = scene.effect;
  drawEffectGeometry(Mat4(1.0f));
  drawUi(scene.ui, size);
}

}  // namespace engine
