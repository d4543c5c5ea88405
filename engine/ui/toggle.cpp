/*
 * Holds an on/off flag, enables the graphic to match, and keeps its ToggleGroup informed.
 * Membership follows activity: a toggle given a group while inactive joins it in onEnable, and
 * onDisable leaves it.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::setIsOn(bool on) { assign(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { assign(on, false); }

void Toggle::assign(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  if (!on && g && isActiveAndEnabled() && !g->mayTurnOff(*this)) return;
  // Set before telling the group: turnedOn switches the others off through assign, and mayTurnOff
  // allows that because this toggle already counts as on.
  isOn_ = on;
  updateGraphic();
  if (on && g && isActiveAndEnabled()) g->turnedOn(*this);
  if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::updateGraphic() {
  if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->add(*this);
    if (isOn_) g->turnedOn(*this);
  }
}

void Toggle::onEnable() {
  Selectable::onEnable();
  updateGraphic();
  if (ToggleGroup* g = group_.get()) {
    g->add(*this);
    if (isOn_) g->turnedOn(*this);
  }
}

void Toggle::onDisable() {
  if (ToggleGroup* g = group_.get()) g->remove(*this);
  Selectable::onDisable();
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
