// SwtichController: the rail-switch side objective's table of track colliders. Each junction is a
// pair of track colliders of which one is active; `Controll_Assiging` makes a pair current and
// `Left_Right_Switching` turns on the chosen side of it (and its marker) while switching is allowed
// (`ControllChecker::train_Trigger`). The pairs 5 and 6 both name elements 9 and 10, and pair 4
// shares element 9 with them, as the track layout expects. Depends on engine core/ui and the level's
// click sound (GamePlaySound).
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"

namespace game {

class SwtichController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> RailRoad_Colliders;  // track colliders, in pairs
  engine::Ref<engine::UiImage> LeftTrackSelected, RightTrackSelected;  // markers of the chosen track
  engine::Ref<engine::GameObject> Left_Collider, Right_Collider;       // the current pair
  static inline engine::Ref<SwtichController> instance;

  void onEnable() override;
  void start() override { Controll_Assiging(0); }

  /// Makes junction pair `num` current (references only: no collider changes state). A number
  /// without a pair, or a pair the table is too short for, leaves the current pair as it is.
  void Controll_Assiging(int num);
  /// Plays the click; while switching is allowed, 0 activates the left track and 1 the right one.
  void Left_Right_Switching(int num);

  /// The elements of `RailRoad_Colliders` that pair `num` names; empty for a number without a pair.
  static std::optional<std::pair<size_t, size_t>> pairOf(int num);

 private:
  void choose(bool left);
};

}  // namespace game
