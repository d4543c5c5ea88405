// Footstep loops by the ground under the player: each surface tag that sounds unlike plain ground
// ("metal", "wood", "water", "glass") has its own walk, run and crouch loops; concrete, "nodecal",
// untagged and unknown ground keep the plain ones. `groundSurfaceUnder` reads the tag of what the
// feet stand on with a short ray down. Depends on engine physics and audio.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"

namespace game {

struct FootstepLoops {
  engine::AudioClipPtr walk, run, crouch;
};

struct SurfaceSteps {
  std::string tag;  // the ground collider's object tag
  FootstepLoops loops;
};

/// The loops for ground tagged `tag`, or null when the plain steps fit it.
const FootstepLoops* stepsOn(const std::vector<SurfaceSteps>& surfaces, std::string_view tag);

/// The tag of the nearest solid collider just below `feet` other than `self`, among `mask` less
/// "Ignore Raycast" (casings); empty when nothing is there (the capsule's rim on a ledge's edge).
std::string groundSurfaceUnder(const engine::Vec3& feet, const engine::Collider* self, engine::LayerMask mask);

}  // namespace game
