// TouchMirror: the left-handed layout of a HUD's thumb controls. It holds the controls it was given
// and, whenever the control settings' left-handed switch differs from what it shows, reflects every
// one of them across the middle of the HUD (anchors, pivot and offset), so each keeps its size and
// distance from the edges and the layout stays clear of the centre and inside the safe area.
// Depends on engine/ui and control_settings.h.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// Reflects `r` left to right within its parent; twice gives `r` back.
void mirrorAcross(engine::RectTransform& r);

class TouchMirror : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> controls;

  bool mirrored() const { return mirrored_; }
  void start() override { follow(); }
  void update() override { follow(); }

 private:
  void follow();
  bool mirrored_ = false;
};

}  // namespace game
