// The render phase: draws every enabled camera (by depth) over the platform window with OpenGL ES 3,
// then the UI draw list on top, then presents. Renderers with the same mesh and material are drawn
// as one instanced call (mirrored ones, with a negative scale, in a call of their own with the
// front-face winding reversed); objects outside a camera's view are skipped. The frame is drawn into an
// offscreen buffer and copied to the window, so the last frame can always be read back for a
// screenshot. Headless runs simply do not add this system.
//
// Components (MeshRenderer, Light, Camera, LineRenderer, ParticleSystem, RenderSettings) register
// here in onEnable and leave in onDisable, so the lists below only ever hold live components.
// Depends on engine/core, engine/platform (the window), engine/ui/draw_list.h, libepoxy, stb.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Platform;
class MeshRenderer;
class Light;
class Camera;
class LineRenderer;
class ParticleSystem;
class RenderSettings;
struct Environment;

/// Counts of the last rendered frame.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;  // mesh renderers drawn (over all cameras)
  int culled = 0;     // mesh renderers a camera skipped because they were out of its view
  int cameras = 0;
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

  /// Where the UI draw list comes from each frame (e.g. the UiSystem); null draws no UI.
  void setUiSource(std::function<const UiDrawList*()> source) { uiSource_ = std::move(source); }

  /// The last rendered frame as an image (first row at the top); empty before the first frame.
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
  void add(ParticleSystem& p) { particles_.push_back(&p); }
  void remove(ParticleSystem& p) { erase(particles_, &p); }
  void add(RenderSettings& s) { settings_.push_back(&s); }
  void remove(RenderSettings& s) { erase(settings_, &s); }

  /// The settings in force: the most recently enabled RenderSettings, or null for the defaults.
  const RenderSettings* activeSettings() const { return settings_.empty() ? nullptr : settings_.back(); }

 private:
  struct Gpu;
  template <class T> static void erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
  void drawCamera(const Camera& camera);
  void drawSky(const Camera& camera, const Environment& env);
  void collectVisible(const Camera& camera);
  void drawMeshes(const Camera& camera);
  void drawEffects(const Camera& camera);
  void drawUi();
  void finishFrame();

  Platform& platform_;
  std::unique_ptr<Gpu> gpu_;
  RenderStats stats_;
  bool batching_ = true;
  bool present_ = true;
  std::function<const UiDrawList*()> uiSource_;
  std::vector<std::string> screenshotRequests_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<RenderSettings*> settings_;
};

}  // namespace engine
