/*
 * Passes a component's requests on to its owner: identity reads stop at the object, while
 * sequences, delayed calls and lifecycle changes go through it to the engine. owner_ starts out
 * null, so a component's constructor cannot use these calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

// The flag is stored even while the object is asleep; the engine reads it when the object wakes.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_->awakeInHierarchy()) return;
  if (on) owner_->engine().awakeAndEnable(*this);
  else owner_->engine().disableComponent(*this);
}

TaskId Component::startCoroutine(Task task) { return owner_->engine().startTask(*this, std::move(task)); }
void Component::stopCoroutine(TaskId id) { owner_->engine().stopTask(id); }
void Component::stopAllCoroutines() { owner_->engine().stopTasksOf(*this); }

void Component::invoke(std::string_view method, float delay) { owner_->engine().invoke(*this, method, delay, 0.0f); }
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  owner_->engine().invoke(*this, method, delay, rate);
}
void Component::cancelInvoke(std::string_view method) {
  // An empty name is ignored here because the engine takes "" to mean every call.
  if (!method.empty()) owner_->engine().cancelInvoke(*this, method);
}
void Component::cancelInvoke() { owner_->engine().cancelInvoke(*this, ""); }
bool Component::isInvoking(std::string_view method) const { return owner_->engine().isInvoking(*this, method); }

}  // namespace engine
