/*
 * Enforces the one-on rule among its member toggles by working back through Toggle::assign. A
 * toggle asks mayTurnOff before going off and calls turnedOn after going on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::add(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle& t) {
  // Also clears out references whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn() && t->isActiveAndEnabled()) on.push_back(t);
  return on;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

void ToggleGroup::setAllTogglesOff() {
  const bool allowed = allowSwitchOff_;
  // Lifted for the loop, since mayTurnOff would otherwise keep the last toggle on; the caller's
  // setting is restored afterwards.
  allowSwitchOff_ = true;
  for (Toggle* t : activeToggles()) t->setIsOn(false);
  allowSwitchOff_ = allowed;
}

void ToggleGroup::turnedOn(Toggle& t) {
  // activeToggles returns a separate list, so handlers that change the membership do not disturb
  // this loop.
  for (Toggle* other : activeToggles())
    if (other != &t) other->assign(false, true);
}

bool ToggleGroup::mayTurnOff(const Toggle& t) const {
  if (allowSwitchOff_) return true;
  // Turning the only member that is on off would leave the group empty.
  for (Toggle* other : activeToggles())
    if (other != &t) return true;
  return false;
}

}  // namespace engine
