/*
 * A view change runs in one call: the click, a range check, then the rigs and the train's parts
 * set from the same number. OffCameras comes separately, as a delayed message found by name in the
 * message table, so the string there must match the one given to invoke.
 */
#include "game/cameras/camera_chaing.h"

#include "engine/core/game_object.h"
#include "game/audio/game_play_sound.h"
#include "game/core/saved_keys.h"

namespace game {

void CameraChaing::setTrain(engine::Ref<engine::Transform> interior, engine::Ref<engine::Transform> interiorLights,
                            engine::Ref<engine::Transform> exteriorLights) {
  TrainInteror = interior;
  TrainInteriorLights = interiorLights;
  TrainExteriorLights = exteriorLights;
}

const engine::MessageTable* CameraChaing::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("OffCameras", &CameraChaing::OffCameras);
  return &table;
}

void CameraChaing::CameraSwitching(int num) {
  GamePlaySound::playSceneClick();
  // The bound is the array's size, so -1 or 3 leaves the rigs and the train as they were.
  if (num < 0 || num >= static_cast<int>(cameraTargets.size())) return;
  showOnly(num);
  const bool inside = num == 0;
  setActive(TrainInteror, inside);
  if (keys::Mode_no.get() != kTrainModeNo) return;
  setActive(TrainInteriorLights, inside);
  setActive(TrainExteriorLights, !inside);
}

// Leaves view 0 and the train's parts untouched.
void CameraChaing::OffCameras() {
  for (int view : {1, 2})
    if (cameraTargets[view]) cameraTargets[view]->setActive(false);
}

void CameraChaing::showOnly(int view) {
  for (int i = 0; i < static_cast<int>(cameraTargets.size()); ++i)
    if (cameraTargets[i]) cameraTargets[i]->setActive(i == view);
}

void CameraChaing::setActive(const engine::Ref<engine::Transform>& target, bool on) {
  if (target) target->gameObject().setActive(on);
}

}  // namespace game
