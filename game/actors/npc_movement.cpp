/*
 * Walks an agent between two points while firing animator triggers by index. Enabling or
 * SetTargets starts the step coroutine, which either sends the agent off at once or schedules
 * Target by name. WalkerRounds polls the distance to its current point and calls SetTargets on the
 * walker beside it.
 */
#include "game/actors/npc_movement.h"

#include "engine/core/log.h"

namespace game {

namespace {
constexpr float kTriggerDelay = 0.1f;  // real seconds before a step fires its trigger
}

void NPCMovement::onEnable() {
  agent = getComponent<engine::NavMeshAgent>();
  anim = getComponent<engine::Animator>();
  startCoroutine(step(0));
}

void NPCMovement::SetTargets(int num) {
  engine::logInfo("New Target");
  startCoroutine(step(num));
}

engine::Task NPCMovement::step(int num) {
  co_await engine::WaitForSecondsRealtime(kTriggerDelay);
  fire(num);
  // Only a step 0 with its point set ends here; without that point it goes on to schedule Target
  // as the other steps do.
  if (num == 0 && point(0)) {
    if (agent) agent->setDestination(point(0)->position());
    co_return;
  }
  invoke("Target", TargetTime);
}

void NPCMovement::Target() {
  if (agent && point(1)) agent->setDestination(point(1)->position());
  fire(2);
}

void NPCMovement::fire(int name) {
  // Target passes 2 whatever the list holds, so a shorter list or an empty name fires nothing.
  if (anim && name >= 0 && name < static_cast<int>(AnimName.size()) && !AnimName[name].empty())
    anim->setTrigger(AnimName[name]);
}

const engine::Transform* NPCMovement::point(int index) const {
  if (index < 0 || index >= static_cast<int>(target.size())) return nullptr;
  return target[index].get();
}

void WalkerRounds::update() {
  auto* walker = getComponent<NPCMovement>();
  if (!walker || heading_ >= static_cast<int>(walker->target.size()) || !walker->target[heading_]) return;
  const engine::Vec3 gap = walker->target[heading_]->position() - transform().position();
  if (glm::length(engine::Vec2(gap.x, gap.z)) > kArrived) return;
  // Flipping makes the next frame measure against the other point, so one arrival starts one step
  // as long as the points lie further apart than kArrived.
  heading_ = 1 - heading_;
  walker->SetTargets(heading_);
}

const engine::MessageTable* NPCMovement::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable()
                                                .on("SetTargets", &NPCMovement::SetTargets)
                                                .on("Target", &NPCMovement::Target);
  return &table;
}

}  // namespace game
