// The crosshair of the gameplay view, on its own canvas under the HUD: a small centre dot (AIM), a
// turned square around it (RotateImage, red over an enemy), four edge ticks whose distance follows
// the shots' spread (AimEdges, shaken while the fire button is held, shaken and red while automatic
// fire has an enemy), and two hit markers: four white slashes for a body hit, larger red ones for a
// head, each ticking as it shows. Nothing here takes taps and nothing but the small crosshair sits
// in the centre of the view. The colours (white and red above) are those of the player's chosen
// palette (game/accessibility/crosshair_palette.h), repainted when the choice changes.
// `fitCrosshair` hands the parts and the head-shot banner to a raycastfire (which finds the HUD's
// fire button by its tag when it starts).
// Depends on engine/ui, game/scenes/scene_ui, game/player (raycastfire, CrosshairSpread, CueSound) and
// game/cameras (ImagesEffect).
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"

namespace game {

class raycastfire;

struct CrosshairHud {
  engine::Ref<engine::GameObject> root;  // weaponselector::AIM: the guns hide and show it
  engine::Ref<engine::UiImage> aim, edges, rotate;
  engine::Ref<engine::GameObject> bodyHitMarker, headHitMarker;  // hidden until a hit
  engine::Ref<engine::GameObject> headImage;  // the head-shot banner, when the HUD has one
};

/// Builds the "Crosshair" canvas; `headBanner` is the HUD's head-shot banner (may be empty).
CrosshairHud buildCrosshairHud(engine::Ref<engine::GameObject> headBanner = {});
/// Gives `shots` the crosshair, the hit markers and the banner, and makes the edges follow its spread.
void fitCrosshair(raycastfire& shots, const CrosshairHud& hud);

}  // namespace game
