// Fitting the gun behaviours onto the gun objects: for each gun of the roster, the behaviour it
// names is added to its (inactive) gun object and filled from the gun's values (damage, spread,
// magazine, reserve, state speeds ...) and from its parts (sources, clips, muzzles, belt, barrels,
// launch point ...), wired to the firing component, the player and the recoil camera; the inventory
// then carries the gun objects by the roster's index.
// Depends on game/scenes/gun_rig.h, the gun roster and every gun behaviour in game/player.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/player/gun_roster.h"
#include "game/scenes/gun_rig.h"

namespace game {

/// What the guns are wired to outside their own objects.
struct GunWiring {
  engine::Ref<engine::Transform> rayfirer{};      // carries raycastfire (the main camera)
  engine::Ref<engine::Transform> player{};        // carries playercontroller and weaponselector
  engine::Ref<engine::Transform> recoilCamera{};  // carries camerarotate
  engine::Ref<engine::Camera> mainCamera{};
  engine::Ref<engine::Text> totalAmmo{}, remainingAmmo{};  // the family's magazine labels; may be null
};

void fitGunBehaviours(GunRigParts& rig, const GunRoster& roster, const GunWiring& with);

}  // namespace game
