// The vertex of camera-facing effect geometry (line ribbons, particle quads): world position,
// texture coordinate into the soft-dot effect texture and colour. Depends on engine/core math.
#pragma once

#include <glm/gtc/type_precision.hpp>

#include "engine/core/mathx.h"

namespace engine {

struct EffectVertex {
  Vec3 position{0.0f};
  Vec2 uv{0.5f};  // the texture's centre is opaque white: plain colour
  glm::u8vec4 color{255};
};

}  // namespace engine
