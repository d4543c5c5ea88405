// The render phase: draws every enabled camera (by depth) over the platform window with OpenGL ES 3,
// then the UI draw list on top, then presents. Renderers with the same mesh and material are drawn
// as one instanced call (mirrored ones, with a negative scale, in a call of their own with the
// front-face winding reversed); objects outside a camera's view are skipped. Opaque meshes go
// first and the sky after them, so the sky shades only the pixels they left uncovered.
// The 3-D view may be drawn at a render scale below 1 into an offscreen buffer and scaled up onto
// the window; the UI is always drawn at the window's full resolution. With frames kept (the
// default) the finished frame is drawn offscreen and copied to the window, so it can be read back
// for a screenshot afterwards; without, it is drawn straight into the window.
// As it is made, it draws every program once in each state it uses (into a few pixels offscreen
// and of the window, which the first frame redraws), so a driver that compiles shaders at their
// first draw does not stall the first frame of a scene.
// Four quality knobs trim the work of a frame from the next one on: a draw distance (each camera's
// far plane drawn in to it, linear fog pulled in with it so the world fades rather than ends), fog on
// or off, a particle budget (the share of their particles every particle system spawns) and blob
// shadows on or off (BlobShadow discs, drawn first among the blended effects).
// Headless runs simply do not add this system.
//
// Components (MeshRenderer, Light, Camera, LineRenderer, ParticleSystem, BlobShadow, RenderSettings) register
// here in onEnable and leave in onDisable, so the lists below only ever hold live components.
// Depends on engine/core, engine/platform (the window), engine/ui/draw_list.h, libepoxy, stb.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/render/effect_vertex.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Platform;
class MeshRenderer;
class Light;
class Camera;
class LineRenderer;
class ParticleSystem;
class BlobShadow;
class RenderSettings;
struct Environment;

/// Counts of the last rendered frame.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;  // mesh renderers drawn (over all cameras)
  int culled = 0;     // mesh renderers a camera skipped because they were out of its view
  int cameras = 0;
  int blobs = 0;      // blob shadows drawn (over all cameras)
};

class RenderSystem : public EngineSystem {
 public:
  /// Draws into the platform's window, whose GL context must be current (it is after
  /// Window::open). The platform must belong to the same engine: cameras read the screen from it.
  explicit RenderSystem(Platform& platform);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void render() override;

  const RenderStats& stats() const { return stats_; }
  /// With batching off every renderer is its own draw call (for comparison and debugging).
  void setBatching(bool on) { batching_ = on; }
  bool batching() const { return batching_; }
  /// Presenting off leaves the window untouched (benchmarks, tests reading pixels).
  void setPresent(bool on) { present_ = on; }
  /// The fraction of the window's width and height the 3-D view is drawn at (clamped to
  /// [kMinRenderScale, 1]; 1 by default). Fewer pixels to shade; the UI stays sharp.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float kMinRenderScale = 0.25f;
  /// Draws every camera's far plane in to `metres` where it reaches further; 0 or less (the
  /// default), or what is not a number, leaves each camera's own.
  void setDrawDistance(float metres);
  float drawDistance() const { return drawDistance_; }
  /// Fog off draws the scenes as if their settings had none (on by default).
  void setFogEnabled(bool on) { fogEnabled_ = on; }
  bool fogEnabled() const { return fogEnabled_; }
  /// The share of their particles every particle system spawns, in [0.01, 1] (1 by default).
  void setParticleBudget(float share);
  float particleBudget() const { return particleBudget_; }
  /// Blob shadows off draws none of them (on by default); their owners may skip placing them.
  void setBlobShadows(bool on) { blobShadows_ = on; }
  bool blobShadows() const { return blobShadows_; }
  /// Keeping frames (the default) costs a full-screen copy a frame and lets captureFrame and
  /// saveScreenshot read the last frame at any time. Without, captureFrame is empty and only
  /// requestScreenshot, which reads the frame before it is presented, takes pictures.
  void setKeepFrames(bool on) { keepFrames_ = on; }
  bool keepFrames() const { return keepFrames_; }

  /// Where the UI draw list comes from each frame (e.g. the UiSystem); null draws no UI.
  void setUiSource(std::function<const UiDrawList*()> source) { uiSource_ = std::move(source); }

  /// The last rendered frame as an image (first row at the top); empty before the first frame and
  /// when frames are not kept.
  Image captureFrame() const;
  /// Writes the last rendered frame to a PNG file; false (and a log line) when that fails.
  bool saveScreenshot(const std::string& path) const;
  /// Writes a PNG at the end of this frame's render phase (or the next one, if already past it).
  void requestScreenshot(std::string path) { screenshotRequests_.push_back(std::move(path)); }

  // ---- registration (components call these from onEnable / onDisable) -----------------------
  void add(MeshRenderer& r) { renderers_.push_back(&r); }
  void remove(MeshRenderer& r) { erase(renderers_, &r); }
  void add(Light& l) { lights_.push_back(&l); }
  void remove(Light& l) { erase(lights_, &l); }
  void add(Camera& c) { cameras_.push_back(&c); }
  void remove(Camera& c) { erase(cameras_, &c); }
  void add(LineRenderer& l) { lines_.push_back(&l); }
  void remove(LineRenderer& l) { erase(lines_, &l); }
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p) { erase(particles_, &p); }
  void add(BlobShadow& b) { blobs_.push_back(&b); }
  void remove(BlobShadow& b) { erase(blobs_, &b); }
  void add(RenderSettings& s) { settings_.push_back(&s); }
  void remove(RenderSettings& s) { erase(settings_, &s); }

  /// The settings in force: the most recently enabled RenderSettings, or null for the defaults.
  const RenderSettings* activeSettings() const { return settings_.empty() ? nullptr : settings_.back(); }

 private:
  struct Gpu;
  template <class T> static void erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
  Mat4 viewProjection(const Camera& camera) const;  // with the draw distance
  unsigned bindOutput(glm::ivec2 screen);  // the framebuffer the finished frame goes to
  void drawCameras(glm::ivec2 view, glm::ivec2 screen);
  void drawCamera(const Camera& camera, Vec2 viewScale);
  void drawSky(const Mat4& inverseViewProj, const Environment& env);
  void collectVisible(const Camera& camera);
  size_t prepareMeshes(const Camera& camera);
  void drawMeshes(size_t first, size_t end);
  void drawEffects(const Camera& camera);
  void collectBlobs(const Camera& camera, std::vector<EffectVertex>& out);
  void drawEffectGeometry(const Mat4& viewProj);  // what drawEffects collected
  void drawUi(const UiDrawList& list, glm::ivec2 screen);
  struct WarmUpScene;
  void warmUp();  // draws every program once in each state, so none is compiled mid-scene
  void warmUpOutput(const WarmUpScene& scene, glm::ivec2 size);
  void finishFrame(unsigned output, glm::ivec2 screen);

  Platform& platform_;
  std::unique_ptr<Gpu> gpu_;
  RenderStats stats_;
  bool batching_ = true;
  bool present_ = true;
  bool keepFrames_ = true;
  float renderScale_ = 1.0f;
  float drawDistance_ = 0.0f;
  bool fogEnabled_ = true;
  float particleBudget_ = 1.0f;
  bool blobShadows_ = true;
  std::function<const UiDrawList*()> uiSource_;
  std::vector<std::string> screenshotRequests_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> blobs_;
  std::vector<RenderSettings*> settings_;
};

}  // namespace engine
