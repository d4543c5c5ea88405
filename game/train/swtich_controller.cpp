#include "game/train/swtich_controller.h"

#include "game/audio/game_play_sound.h"
#include "game/train/controll_checker.h"

namespace game {

void SwtichController::onEnable() {
  instance = *this;
  Controll_Assiging(0);
}

std::optional<std::pair<size_t, size_t>> SwtichController::pairOf(int num) {
  if (num < 0 || num > 6) return std::nullopt;
  if (num >= 5) return std::pair<size_t, size_t>{9, 10};  // the last junction's two numbers share one pair
  const auto left = static_cast<size_t>(num) * 2;
  return std::pair<size_t, size_t>{left, left + 1};
}

void SwtichController::Controll_Assiging(int num) {
  const auto pair = pairOf(num);
  // A table too short for the pair keeps the current one rather than reading past its end.
  if (!pair || pair->second >= RailRoad_Colliders.size()) return;
  Left_Collider = RailRoad_Colliders[pair->first];
  Right_Collider = RailRoad_Colliders[pair->second];
}

void SwtichController::Left_Right_Switching(int num) {
  GamePlaySound::playSceneClick();
  if (!ControllChecker::train_Trigger) return;
  if (num == 0) choose(true);
  if (num == 1) choose(false);
}

void SwtichController::choose(bool left) {
  if (Left_Collider) Left_Collider->setActive(left);
  if (Right_Collider) Right_Collider->setActive(!left);
  if (LeftTrackSelected) LeftTrackSelected->gameObject().setActive(left);
  if (RightTrackSelected) RightTrackSelected->gameObject().setActive(!left);
}

}  // namespace game
