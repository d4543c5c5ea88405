// Toggle: an on/off Selectable flipped by a click while interactable; its graphic (a check mark)
// shows only while on. In a ToggleGroup at most one member is on at a time. Depends on
// selectable.h, toggle_group.h, ui_event.h.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  /// Changes the state and calls the value-changed handlers when it changed.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }

  /// Shown (enabled) while on, hidden while off.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* g) { graphic_ = g; updateGraphic(); }
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* g);

  void onEnable() override;
  void onDisable() override;
  void onPointerClick(const PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void assign(bool on, bool notify);
  void updateGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  UiEvent<bool> onValueChanged_;
};

}  // namespace engine
