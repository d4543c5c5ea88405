// The progress a mode screen shows for each mode: a bar filled to the share of the mode's levels
// open, and its label in whole percent with at least two digits ("05%", "100%"), counted up at one
// full bar a second of scaled time. Shared by the main menu's and the secondary screens' mode
// panels. Depends on engine core (timed sequences) and ui, and the saved keys.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

/// Shows `share` (0 to 1; the bar clamps more) on `bar` and `label`; either may be unset.
void setModeProgress(const engine::Ref<engine::UiImage>& bar, const engine::Ref<engine::Text>& label, float share);

/// Counts mode `mode`'s bar and label up from 0 toward ("LevelsUnlocked" + mode, default 1, less 1)
/// / `levels`, ending on the last step below it; a mode with no levels is skipped with a warning.
/// Start it on the panel that shows them.
engine::Task countModeProgress(int mode, int levels, engine::Ref<engine::UiImage> bar, engine::Ref<engine::Text> label);

}  // namespace game
