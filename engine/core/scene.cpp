#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SceneBuild::step(std::string label, std::function<void()> work, float weight) {
  steps_.push_back({std::move(label), std::move(work), std::max(weight, 0.0f)});
}

void SceneManager::add(std::string name, int buildIndex, SceneBuilder builder) {
  registry_.erase(std::remove_if(registry_.begin(), registry_.end(),
                                 [&](const Registered& r) { return r.name == name; }),
                  registry_.end());
  registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Registered* SceneManager::findByName(std::string_view name) const {
  for (auto& r : registry_)
    if (r.name == name) return &r;
  return nullptr;
}

bool SceneManager::has(std::string_view name) const { return findByName(name) != nullptr; }

std::string SceneManager::nameOf(int buildIndex) const {
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex) return r.name;
  return "";
}

void SceneManager::load(std::string_view name) {
  const Registered* r = findByName(name);
  if (!r) {
    logError("SCENE: no scene named \"{}\"", name);
    return;
  }
  begin(*r, true, std::make_shared<AsyncLoad>());
}

void SceneManager::load(int buildIndex) {
  if (nameOf(buildIndex).empty()) return logError("SCENE: no scene at build index {}", buildIndex);
  load(nameOf(buildIndex));
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  const Registered* r = findByName(name);
  if (!r) {
    logError("SCENE: no scene named \"{}\"", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncLoad>();
  begin(*r, false, op);
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int buildIndex) {
  if (nameOf(buildIndex).empty()) {
    logError("SCENE: no scene at build index {}", buildIndex);
    return nullptr;
  }
  return loadAsync(nameOf(buildIndex));
}

void SceneManager::dropObjectsOf(int handle) { engine_.destroyScene(handle); }

void SceneManager::buildInto(const Pending& p, const std::function<void()>& work) {
  // The load may have been asked for by a step of another one, whose target comes back afterwards.
  const std::optional<int> outerTarget = engine_.buildTarget_;
  engine_.buildTarget_ = p.info.handle;
  {
    Engine::ConstructionScope scope(engine_);
    work();
  }
  engine_.buildTarget_ = outerTarget;
}

void SceneManager::begin(const Registered& r, bool immediate, std::shared_ptr<AsyncLoad> op) {
  if (pending_) {
    // A newer request replaces a load still building: drop what it made so far. One of its steps
    // may be running right now (it asked for this load), so the record lives until the next frame.
    dropObjectsOf(pending_->info.handle);
    retired_.push_back(std::move(pending_));
  }
  op->scene_ = r.name;
  pending_ = std::make_unique<Pending>();
  Pending& mine = *pending_;
  mine.info = {r.name, r.buildIndex, nextHandle_++};
  mine.immediate = immediate;
  mine.op = std::move(op);
  // Objects a builder makes outside its steps belong to the new scene too.
  buildInto(mine, [&] { r.builder(mine.build); });
  if (pending_.get() != &mine) {  // the builder asked for another scene: this load is over
    dropObjectsOf(mine.info.handle);
    return;
  }
  for (auto& s : mine.build.steps_) mine.total += s.weight;
}

void SceneManager::runStep() {
  Pending* p = pending_.get();
  auto& step = p->build.steps_[p->next++];
  buildInto(*p, step.work);
  if (pending_.get() != p) {  // the step asked for another scene: this load is over
    dropObjectsOf(p->info.handle);
    return;
  }
  p->done += step.weight;
  p->op->progress_ = p->total > 0 ? 0.9f * p->done / p->total : 0.9f;
}

bool SceneManager::stepsLeft() const { return pending_ && pending_->next < pending_->build.steps_.size(); }

void SceneManager::process() {
  retired_.clear();
  if (!pending_) return;
  if (pending_->immediate) {
    while (stepsLeft() && pending_->immediate) runStep();
    if (pending_ && pending_->immediate) switchTo();
    return;
  }
  if (stepsLeft()) {
    runStep();
    return;
  }
  pending_->op->progress_ = 0.9f;
  if (pending_->op->allowSceneActivation) switchTo();
}

void SceneManager::switchTo() {
  std::unique_ptr<Pending> p = std::move(pending_);
  const int old = active_.handle;
  active_ = p->info;
  engine_.prefs().flush();  // what the old scene set is on disk before it goes
  engine_.switchScene(old, active_.handle);
  p->op->progress_ = 1.0f;
  p->op->done_ = true;
  logInfo("SCENE: \"{}\" is active", active_.name);
}

}  // namespace engine
