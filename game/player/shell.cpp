/*
 * Takes a casing from its entry in the shared capped list to its timed removal, with a layer
 * change and a sound on contact.
 */
#include "game/player/shell.h"

#include <bit>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

bool soundOn() { return keys::Sound.get() == 1; }

}  // namespace

void shell::awake() { casings.admit(gameObject()); }

void shell::start() {
  if (auto* source = getComponent<engine::AudioSource>(); source && !soundOn()) source->stop();
  engine::GameObject::destroy(gameObject(), waitTime);
}

void shell::onCollisionEnter(const engine::Collision&) {
  moveToDesiredLayer();
  ring();
}

void shell::moveToDesiredLayer() {
  if (desiredmask == 0) return;
  // Index of the lowest set bit: a mask of 0b1100 gives layer 2. Zero has no set bit, hence the
  // return above.
  const int layer = std::countr_zero(desiredmask);
  if (gameObject().layer() != layer) gameObject().setLayer(layer);
}

void shell::ring() {
  if (!myAudioSource || myAudioSource->isPlaying() || shellsounds.empty()) return;
  const int count = static_cast<int>(shellsounds.size());
  myAudioSource->setClip(shellsounds[static_cast<size_t>(engine::Random::global().range(0, count))]);
  if (soundOn()) myAudioSource->play();
}

}  // namespace game
