// A view into the scene: perspective projection with a vertical field of view, clip planes, a depth
// order among cameras (higher draws later, on top), a culling mask over layers, a clear mode, and a
// normalised viewport rectangle. The gun camera is a second camera with a higher depth, clear mode
// DepthOnly and a mask holding only the gun layer: it draws the arms and gun over the main view.
//
// Projection math works without GL, against Screen's size, so aiming and UI placement can be
// tested headless. Viewport coordinates run 0..1 from the bottom-left; screen ones are pixels.
// Depends on engine/core, engine/platform/screen.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/mathx.h"

namespace engine {

enum class CameraClear {
  Sky,        // clear depth and draw the scene's sky (or the background colour without one)
  SolidColor, // clear to the background colour
  DepthOnly,  // keep what earlier cameras drew, clear depth only
  Nothing,    // draw over colour and depth as they are
};

class Camera : public Component {
 public:
  /// The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }
  /// Vertical field of view in degrees, kept within (0, 179].
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setClipPlanes(float nearPlane, float farPlane);
  int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }
  LayerMask cullingMask() const { return cullingMask_; }
  void setCullingMask(LayerMask mask) { cullingMask_ = mask; }
  CameraClear clearFlags() const { return clear_; }
  void setClearFlags(CameraClear c) { clear_ = c; }
  const Vec4& backgroundColor() const { return background_; }
  void setBackgroundColor(const Vec4& c) { background_ = c; }
  /// Normalised viewport (x, y, width, height), default the whole screen.
  const Vec4& rect() const { return rect_; }
  void setRect(const Vec4& r) { rect_ = r; }

  /// Bottom-left corner of the viewport in screen pixels.
  Vec2 pixelOrigin() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  /// The projection with the far plane drawn in to `farPlane` when that is nearer (a draw distance).
  Mat4 projectionMatrix(float farPlane) const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  /// Viewport point (0..1 from bottom-left) with z = distance in front of the camera (negative
  /// behind it).
  Vec3 worldToViewportPoint(const Vec3& world) const;
  /// Screen pixels (bottom-left origin) with z = distance in front of the camera.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  /// The world point at viewport (x, y) and z units in front of the camera.
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  Vec3 screenToWorldPoint(const Vec3& screen) const;

  void onEnable() override;
  void onDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  int depth_ = 0;
  LayerMask cullingMask_ = kAllLayers;
  CameraClear clear_ = CameraClear::Sky;
  Vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
  Vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
