/*
 * Keeps the UiSystem's set of graphics in step with enabling and disabling; without a UiSystem
 * both hooks do nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::onEnable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->addGraphic(*this);
}

void Graphic::onDisable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->removeGraphic(*this);
}

}  // namespace engine
