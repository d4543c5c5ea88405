// ToggleGroup: keeps at most one of its toggles on (exactly one unless switching off is allowed).
// Toggles join it with Toggle::setGroup. Depends on engine/core.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool anyTogglesOn() const;
  /// The members that are on and active.
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff();

 private:
  friend class Toggle;
  void add(Toggle& t);
  void remove(Toggle& t);
  /// A member turned on: every other member turns off.
  void turnedOn(Toggle& t);
  /// Whether a member that is on may turn off now.
  bool mayTurnOff(const Toggle& t) const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
