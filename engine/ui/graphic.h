// Graphic: the base of everything a canvas draws (images, raw images, text). Carries the colour,
// whether it takes pointer hits (raycast target), and the tint a Selectable lays over it.
// Depends on engine/core, ui_frame.h and ui_mesh.h; registers with UiSystem while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Graphic : public Component {
 public:
  const Vec4& color() const { return color_; }
  void setColor(const Vec4& c) { color_ = c; }
  /// Whether pointers stop at this graphic (it blocks what lies below even if nothing handles it).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  /// Colour multiplied over `color` when drawn; set by a Selectable for its state.
  const Vec4& tint() const { return tint_; }
  void setTint(const Vec4& t) { tint_ = t; }
  Vec4 drawColor() const { return color_ * tint_; }

  /// Emits this graphic's triangles for the given placement.
  virtual void populate(UiMeshBuilder& mesh, const UiFrame& frame) const = 0;

  // Register with the UI system while enabled; a graphic that overrides these calls them too.
  void onEnable() override;
  void onDisable() override;

 private:
  Vec4 color_{1.0f};
  Vec4 tint_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
