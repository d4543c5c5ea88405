// Ready-made touch controls for scene builders and tests: each is a UI object under `parent`
// (normally a canvas) pinned at the parent's centre, drawn with round UI images; place it
// afterwards with RectTransform::place. Depends on the touch controls and engine/ui builders.
#pragma once

#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/input/touch/touch_button.h"
#include "engine/input/touch/touch_joystick.h"
#include "engine/input/touch/touch_look_pad.h"

namespace engine {

/// A shared white disc with a soft edge, for round controls.
std::shared_ptr<const Image> touchDiscImage();

/// A stick: a translucent disc `diameter` wide (the hit area) with a "Knob" child disc.
TouchJoystick& createTouchJoystick(std::string name, Transform& parent, float diameter = 300.0f);
/// An invisible area that takes swipes for looking.
TouchLookPad& createTouchLookPad(std::string name, Transform& parent, Vec2 size);
/// A translucent disc holding `buttonName`, with a centred label when `label` is not empty.
TouchButton& createTouchButton(std::string name, Transform& parent, std::string buttonName,
                               std::string label = "", float diameter = 160.0f);

}  // namespace engine
