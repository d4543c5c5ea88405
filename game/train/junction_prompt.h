// The left/right prompt of one junction: a light dim over play with a caption and two big arrow
// buttons at the screen's sides (within thumb reach in landscape), and the two small markers of the
// chosen track at the top corners. Everything keeps to the safe area and is pinned to the edges, so
// it holds from 16:9 to 21:9. `bindJunctionPrompt` makes the prompt the arrow of an indicator and
// sends its buttons' taps there. Depends on the scene UI look (scene_ui.h) and TrainIndicator.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/train/train_indicator.h"

namespace game {

struct JunctionPrompt {
  engine::Ref<engine::GameObject> prompt;  // hidden until its indicator shows it
  engine::Ref<engine::Button> left, right;  // inside the prompt
  engine::Ref<engine::UiImage> leftSelected, rightSelected;  // hidden markers, outside the prompt
};

/// Size of each arrow button on the 1920x1080 reference canvas.
inline constexpr engine::Vec2 kJunctionArrowSize{440.0f, 220.0f};

/// Builds a prompt under `canvas` (a safe-area canvas, see ui::safeCanvas).
JunctionPrompt buildJunctionPrompt(engine::Transform& canvas);

/// Makes `prompt` the arrow `indicator` shows on entry and hides on either choice (every index from
/// 0 to the indicator's own), and binds the left button to ArrowButton(0), the right one to 1.
void bindJunctionPrompt(const JunctionPrompt& prompt, TrainIndicator& indicator);

}  // namespace game
