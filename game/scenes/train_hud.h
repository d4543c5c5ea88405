// The train mission's screens: the HUD (the look area, the fire button, the pause button, the
// camera view buttons, the level's title and details, the crew's health and the run's progress
// along the line, with the crosshair on its own canvas), above it the canvas of the junction
// prompts, above that the objective panel and the pause, complete and failed panels, and over all
// the caption bar of the subtitles (game/accessibility/captions.h). bindTrainPanels wires
// the panels' buttons to the mission. Depends on engine/ui, engine/input (touch), game/scenes
// (scene_ui, crosshair_hud), game/cameras and game/train.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/train/train_mission.h"

namespace game {

class CameraChaing;

struct TrainHudParts {
  engine::Ref<engine::GameObject> hud;  // the HUD canvas: hidden when the level ends
  engine::Ref<engine::Button> pause;
  engine::Ref<engine::Text> objectiveTitle, objectiveDetail;
  engine::Ref<engine::UiImage> healthBar, progressBar;
  engine::Ref<engine::Transform> prompts;  // the canvas over the HUD for the junction prompts
  engine::Ref<engine::Transform> panels;   // the canvas over both: the objective and the end panels
  engine::Ref<engine::GameObject> pausePanel, completePanel, failedPanel;
  engine::Ref<engine::Text> coinsWon, failReason;
};

/// Builds both canvases, the crosshair and the three hidden panels; the view buttons call `views`.
TrainHudParts buildTrainHud(CameraChaing& views);
/// Hands the panels to `mission` and binds every panel button to it.
void bindTrainPanels(const TrainHudParts& parts, TrainMission& mission);

}  // namespace game
