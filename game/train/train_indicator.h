// TrainIndicator: the trigger volume before a junction. When the player enters, play freezes (time
// scale 0), the junction's arrow prompt shows and its direction button locks until the player picks
// a side with `ArrowButton`, which resumes play, unlocks the button, hands the choice to
// SwtichController and hides the arrow of the chosen direction's index. An index the arrays do not
// hold skips only the step that needs it. Depends on engine core/physics/ui, SwtichController and
// the level's click sound (GamePlaySound).
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"

namespace game {

class TrainIndicator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> arrowImage;  // arrow prompts (button objects), by index
  std::vector<engine::Ref<engine::Button>> LeftRightButtons;  // direction buttons, locked by index
  int value = 0;  // this indicator's index into both arrays

  void onTriggerEnter(engine::Collider& other) override;
  /// The player's choice: 0 left, 1 right.
  void ArrowButton(int Value);

 private:
  void showArrow(int index, bool shown) const;
  void lockButton(bool locked) const;
};

}  // namespace game
