// Selectable: the shared behaviour of buttons, sliders and toggles — interactable or not, a state
// (normal, highlighted, pressed, selected, disabled) shown as a colour tint on a target graphic,
// and selection (one selected object per UI system; a press selects, code may select too).
// Depends on graphic.h, event_system.h and ui_system.h.
#pragma once

#include <set>

#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 selected{0.96f, 0.96f, 0.96f, 1.0f};
  Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  Vec4 forState(SelectionState s) const;
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  /// The graphic tinted by state; the Graphic on this object unless set.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { targetGraphic_ = g; refreshState(); }
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& c) { colors_ = c; refreshState(); }

  /// True while active, enabled and interactable: the state in which presses count.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
  bool isSelected() const;
  /// Makes this the selected object of its UI system.
  void select();
  SelectionState currentState() const;
  /// Re-applies the tint of the current state (called when anything it depends on changes).
  void refreshState();

  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  std::set<int> pressedBy_;  // pointer ids holding it down (multi-touch)
  std::set<int> hoveredBy_;
};

}  // namespace engine
