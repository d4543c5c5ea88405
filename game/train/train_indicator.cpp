/*
 * Freezes game time when the player enters a junction's volume and resumes it once a side is
 * chosen. Entry shows the arrow at value and locks the button there; ArrowButton unlocks it,
 * passes the side to SwtichController and hides the arrow.
 */
#include "game/train/train_indicator.h"

#include "game/accessibility/captions.h"
#include "game/audio/game_play_sound.h"
#include "game/train/swtich_controller.h"

namespace game {
namespace {

/// The element at `index`, or null when the array does not hold it.
template <class T>
const T* elementAt(const std::vector<T>& items, int index) {
  return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void TrainIndicator::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  engine::Time::setTimeScale(0.0f);
  showCue(Cue::Junction);
  showArrow(value, true);
  lockButton(true);
}

void TrainIndicator::ArrowButton(int Value) {
  GamePlaySound::playSceneClick();
  engine::Time::setTimeScale(1.0f);
  lockButton(false);
  if (SwtichController::instance) SwtichController::instance->Left_Right_Switching(Value);
  // Hides by the chosen side, not by value: with value 3 and side 1, entry 1 is switched off, so
  // both entries must name the same prompt.
  showArrow(Value, false);
}

void TrainIndicator::showArrow(int index, bool shown) const {
  if (const auto* arrow = elementAt(arrowImage, index); arrow && *arrow) (*arrow)->setActive(shown);
}

void TrainIndicator::lockButton(bool locked) const {
  if (const auto* button = elementAt(LeftRightButtons, value); button && *button) {
    (*button)->setInteractable(!locked);
  }
}

}  // namespace game
