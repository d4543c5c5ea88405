/*
 * Registers the control with Input while it is enabled, and skips that when the engine has no
 * Input system.
 */
#include "engine/input/touch/touch_control.h"

#include "engine/core/engine.h"

namespace engine {

Input* TouchControl::input() const { return gameObject().engine().system<Input>(); }

void TouchControl::onEnable() {
  if (Input* in = input()) in->addSource(*this);
}

void TouchControl::onDisable() {
  release();
  if (Input* in = input()) in->removeSource(*this);
}

}  // namespace engine
