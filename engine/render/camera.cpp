/*
 * Maps points between world, viewport and screen space. The view matrix comes from the object's
 * position and rotation, the projection from the lens settings and the viewport's pixel shape, and
 * the world-to-screen path runs through both before scaling to pixels. The way back skips the
 * matrices and rebuilds the point from the field of view and its distance. Sizes are read from
 * Screen on each call, so results follow a resize.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/registration.h"

namespace engine {
namespace {

constexpr float kMinW = 1e-6f;

}  // namespace

Camera* Camera::main() {
  for (GameObject* o : GameObject::findGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::setFieldOfView(float degrees) { fieldOfView_ = clamp(degrees, 0.01f, 179.0f); }

void Camera::setClipPlanes(float nearPlane, float farPlane) {
  // Near is settled first because far is held at least 0.001 beyond it: planes (0.3, 0.1) become
  // 0.3 and 0.301, which keeps the projection's depth range from being zero or reversed.
  near_ = std::max(nearPlane, 1e-4f);
  far_ = std::max(farPlane, near_ + 1e-3f);
}

// The floor of one pixel keeps aspect() from dividing by zero when the viewport or screen has no
// size.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(rect_.z * static_cast<float>(Screen::width()))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(rect_.w * static_cast<float>(Screen::height()))); }
Vec2 Camera::pixelOrigin() const {
  return {rect_.x * static_cast<float>(Screen::width()), rect_.y * static_cast<float>(Screen::height())};
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// The inverse of the object's placement: move the camera to the origin, then undo its rotation.
// The conjugate is an inverse only for a unit quaternion.
Mat4 Camera::viewMatrix() const {
  // The camera's own axes are view space: x right, y up, z forward (scale ignored).
  return glm::mat4_cast(glm::conjugate(transform().rotation())) * glm::translate(Mat4(1.0f), -transform().position());
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Mat4 Camera::projectionMatrix(float farPlane) const {
  const float limited = std::max(std::min(far_, farPlane), near_ + 1e-3f);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, limited);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix() * view;
  // A point level with the camera has w near 0; nudging w away from zero, sign kept, makes the
  // divide finite.
  if (std::abs(clip.w) < kMinW) clip.w = clip.w < 0.0f ? -kMinW : kMinW;
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 vp = worldToViewportPoint(world);
  const Vec2 origin = pixelOrigin();
  return {origin.x + vp.x * static_cast<float>(pixelWidth()), origin.y + vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
  // At distance z the view reaches z * tanHalf up and that times the aspect sideways: at 60
  // degrees and z = 10, the top edge is about 5.77 units above the centre.
  const Vec3 local{ndc.x * tanHalf * aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const Vec2 vp = (Vec2(screen) - pixelOrigin()) / Vec2(pixelWidth(), pixelHeight());
  return viewportToWorldPoint({vp.x, vp.y, screen.z});
}

void Camera::onEnable() { detail::joinRenderer(*this); }
void Camera::onDisable() { detail::leaveRenderer(*this); }

}  // namespace engine
