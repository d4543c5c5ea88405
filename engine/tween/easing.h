// Easing curves for tweens: progress in [0, 1] in, eased progress out (exactly 0 at 0 and 1 at 1).
// Depends on nothing.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  OutBack,  // overshoots a little, then settles
};

float applyEase(Ease ease, float t);

}  // namespace engine
