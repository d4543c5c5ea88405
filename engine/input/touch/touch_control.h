// TouchControl: the common part of the on-screen touch controls. A control is a UI component (it
// needs a raycast-target graphic on its object so fingers hit it) that takes pointer events from
// the UI event system and offers what it holds to Input as an InputSource while it is enabled.
// The UI delivers finger events in the begin phase and Input asks its sources right after, so a
// control's change counts in the same frame. Each control follows its own fingers by pointer id,
// so several controls work at once.
// Depends on engine/core, engine/input and engine/ui (event_system.h).
#pragma once

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

class TouchControl : public Component, public PointerHandler, public InputSource {
 public:
  void onEnable() override;
  /// Lets go of every finger (the control goes back to rest) and stops feeding Input.
  void onDisable() override;

 protected:
  /// Forgets every finger and returns to the resting state.
  virtual void release() = 0;

 private:
  Input* input() const;
};

}  // namespace engine
