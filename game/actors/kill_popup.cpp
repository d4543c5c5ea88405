/*
 * Projects the popup's world position through the main camera on each late update and places its
 * rect there, or leaves it alone if a needed part is absent.
 */
#include "game/actors/kill_popup.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void KillPopup::lateUpdate() {
  auto* rect = getComponent<engine::RectTransform>();
  const auto* canvas = getComponentInParent<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::main();
  if (!rect || !canvas || !camera) return;
  const engine::Vec3 onScreen = camera->worldToScreenPoint(transform().position());
  const bool inFront = onScreen.z > 0.0f;
  // The children are switched, not this object: deactivating itself would end its own late
  // updates, so it could not reappear.
  for (engine::Transform* child : transform().children()) child->gameObject().setActive(inFront);
  rect->setAnchors({0, 0}, {0, 0});
  // Dividing by the scale factor turns screen pixels into canvas units: 960 pixels at scale 2
  // become 480.
  rect->setAnchoredPosition(engine::Vec2(onScreen) / canvas->scaleFactor());
}

}  // namespace game
