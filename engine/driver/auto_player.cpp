/*
 * Feeds seeded random input at the end of each frame. Separate deadlines in unscaled time decide
 * when walking, looking, firing and tapping are chosen anew, and nothing is injected between
 * choices. Taps go through the UI system to a random interactable widget.
 */
#include "engine/driver/auto_player.h"

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The match is case-sensitive and finds the word anywhere in the name, so "QuitButton" is refused.
bool mayTap(const GameObject& object) {
  const std::string& name = object.name();
  return name.find("Quit") == std::string::npos && name.find("Exit") == std::string::npos;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

void AutoPlayer::endFrame() {
  Input* input = engine_.system<Input>();
  if (!input) return;
  const double now = engine_.clock().unscaledTime;
  // Deadlines start at 0, so the first call makes every choice. The order of these blocks fixes
  // the order of random draws: swapping them changes the play for a given seed.
  if (now >= walkUntil_) {
    walk(*input);
    walkUntil_ = now + random_.range(0.5f, 2.5f);
  }
  if (now >= lookUntil_) {
    look(*input);
    lookUntil_ = now + random_.range(0.2f, 1.5f);
  }
  if (now >= fireUntil_) {
    fire(*input);
    // fire() has just flipped firing_, so this picks the length of the new state: a burst or a
    // pause.
    fireUntil_ = now + (firing_ ? random_.range(0.1f, 1.0f) : random_.range(0.3f, 2.0f));
  }
  if (now >= tapAt_) {
    tapSomething();
    tapAt_ = now + random_.range(1.0f, 4.0f);
  }
}

void AutoPlayer::walk(Input& input) {
  // Mostly forward, as a player would, with some strafing and backing off.
  input.injectAxis("Vertical", random_.range(-0.4f, 1.0f));
  input.injectAxis("Horizontal", random_.range(-1.0f, 1.0f));
}

void AutoPlayer::look(Input& input) {
  input.injectAxis("Mouse X", random_.range(-3.0f, 3.0f));
  input.injectAxis("Mouse Y", random_.range(-0.8f, 0.8f));
}

void AutoPlayer::fire(Input& input) {
  firing_ = !firing_;
  input.injectButton("Fire1", firing_);
}

void AutoPlayer::tapSomething() {
  UiSystem* ui = engine_.system<UiSystem>();
  if (!ui) return;
  std::vector<Selectable*> candidates;
  for (GameObject* o : engine_.objects())
    if (auto* s = o->getComponent<Selectable>(); s && s->isInteractable() && mayTap(*o)) candidates.push_back(s);
  if (candidates.empty()) return;
  Selectable* pick = candidates[static_cast<size_t>(random_.range(0, static_cast<int>(candidates.size())))];
  if (ui->tap(pick->gameObject())) ++taps_;
}

}  // namespace engine
