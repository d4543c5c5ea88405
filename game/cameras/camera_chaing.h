// CameraChaing: the train scene's three camera views, switched by the view buttons. View 0 is the
// interior rig and shows the train's interior; views 1 and 2 are outside rigs and hide it. In the
// train mode ("Mode_no" 4) the interior and exterior light groups follow the view as well; in any
// other mode they keep whatever state the scene gave them. Shortly after it starts, and each time it
// is enabled, the outside views are switched off so the interior view is the one that shows.
// Depends on the engine core, game/core/saved_keys.h ("Mode_no") and GamePlaySound (the click).
#pragma once

#include <array>

#include "engine/core/engine.h"

namespace game {

/// The "Mode_no" value of the train mission, which alone switches the train's lights.
inline constexpr int kTrainModeNo = 4;

class CameraChaing : public engine::Component {
 public:
  /// 0: the interior rig; 1 and 2: the outside rigs.
  std::array<engine::Ref<engine::GameObject>, 3> cameraTargets;

  /// The train objects the views show and hide; set by the scene that builds the train.
  void setTrain(engine::Ref<engine::Transform> interior, engine::Ref<engine::Transform> interiorLights,
                engine::Ref<engine::Transform> exteriorLights);

  void start() override { invoke("OffCameras", kOffCamerasDelay); }
  void onEnable() override { invoke("OffCameras", kOffCamerasDelay); }
  const engine::MessageTable* messageTable() const override;

  /// Bound to the view buttons: plays the in-level click, then shows view `num` (0, 1 or 2) alone;
  /// any other number only clicks.
  void CameraSwitching(int num);
  /// Switches the outside views off (the delayed step of start and enable).
  void OffCameras();

 private:
  static constexpr float kOffCamerasDelay = 0.3f;

  void showOnly(int view);
  static void setActive(const engine::Ref<engine::Transform>& target, bool on);

  engine::Ref<engine::Transform> TrainInteror;
  engine::Ref<engine::Transform> TrainInteriorLights;
  engine::Ref<engine::Transform> TrainExteriorLights;
};

}  // namespace game
