// FixAdoptiveBanner: puts the adaptive banner at the top of the screen before its first frame, and
// takes it down when it is destroyed (its scene unloads), so the banner shows only on the screen
// that asked for it. The banner belongs to the component that asked last: when a newer screen has
// asked for its own, an older one going leaves it up.
// Depends on engine core and the ads manager.
#pragma once

#include "engine/core/engine.h"

namespace game {

class FixAdoptiveBanner : public engine::Component {
 public:
  void start() override;
  void onDestroy() override;

 private:
  /// The component whose banner is up (or loading), if it still exists.
  static inline engine::Ref<FixAdoptiveBanner> owner_;
};

}  // namespace game
