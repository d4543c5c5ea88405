// Internal: how render components join and leave the running RenderSystem (when there is one).
// Depends on render/render_system.h.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine::detail {

template <class T> void joinRenderer(T& component) {
  if (auto* rs = component.gameObject().engine().template system<RenderSystem>()) rs->add(component);
}

template <class T> void leaveRenderer(T& component) {
  if (auto* rs = component.gameObject().engine().template system<RenderSystem>()) rs->remove(component);
}

}  // namespace engine::detail
