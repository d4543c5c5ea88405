/*
 * Turns pointer events and the interactable flag into a SelectionState, and tints the target
 * graphic with that state's colour. The handlers edit two sets of pointer ids, then call
 * refreshState, which works the state out afresh through currentState. The state itself is not
 * stored, so a change to anything it depends on must be followed by a refresh.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vec4 ColorBlock::forState(SelectionState s) const {
  switch (s) {
    case SelectionState::Normal: return normal * colorMultiplier;
    case SelectionState::Highlighted: return highlighted * colorMultiplier;
    case SelectionState::Pressed: return pressed * colorMultiplier;
    case SelectionState::Selected: return selected * colorMultiplier;
    case SelectionState::Disabled: return disabled * colorMultiplier;
  }
  return normal;
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Drops held pointers so that switching back on does not show an old press. Hover ids stay,
  // since those pointers may still be over the widget.
  if (!on) pressedBy_.clear();
  refreshState();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return getComponent<Graphic>();
}

bool Selectable::isSelected() const {
  const UiSystem* ui = gameObject().engine().system<UiSystem>();
  return ui && ui->selected() == &gameObject();
}

void Selectable::select() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->setSelected(&gameObject());
}

// The order of the tests is the priority: a selected widget shows Pressed while held, and stays
// Selected, not Highlighted, while hovered.
SelectionState Selectable::currentState() const {
  if (!interactable_) return SelectionState::Disabled;
  if (!pressedBy_.empty()) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (!hoveredBy_.empty()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::refreshState() {
  if (Graphic* g = targetGraphic()) g->setTint(colors_.forState(currentState()));
}

void Selectable::onEnable() { refreshState(); }

void Selectable::onDisable() {
  // Pointers held on a hidden widget are forgotten, so it does not come back looking pressed.
  pressedBy_.clear();
  hoveredBy_.clear();
  refreshState();
}

void Selectable::onPointerDown(const PointerEventData& e) {
  if (!isInteractable()) return;
  pressedBy_.insert(e.pointerId);
  refreshState();
}

void Selectable::onPointerUp(const PointerEventData& e) {
  // Runs even when not interactable; erasing an id that was never inserted does nothing.
  pressedBy_.erase(e.pointerId);
  refreshState();
}

void Selectable::onPointerEnter(const PointerEventData& e) {
  hoveredBy_.insert(e.pointerId);
  refreshState();
}

void Selectable::onPointerExit(const PointerEventData& e) {
  hoveredBy_.erase(e.pointerId);
  refreshState();
}

}  // namespace engine
