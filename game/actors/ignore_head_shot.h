// IgnoreHeadShot: a trigger in the level (a wall the bullet camera must not fly through) that
// swallows the head-shot bullet (tagged "ActionBullet"); the bullet camera then ends by its own
// fallback. Anything else passes untouched. Depends on engine core and physics.
#pragma once

#include "engine/core/component.h"

namespace game {

class IgnoreHeadShot : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
