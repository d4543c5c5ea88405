/*
 * Turns a row number drawn once in start and the running clock into a light intensity on every
 * update.
 */
#include "game/player/lightflicker.h"

#include "engine/core/random.h"

namespace game {

void Lightflicker::start() { randomintensity = engine::Random::global().range(0.0f, kMaxNoiseRow); }

void Lightflicker::update() {
  // Looked up on every update, so a light added later is still found.
  mylight = getComponent<engine::Light>();
  if (!mylight) return;
  const float noise = engine::perlinNoise(randomintensity, engine::Time::time());
  mylight->setIntensity(engine::lerp(minFlickerIntensity, maxFlickerIntensity, noise));
}

}  // namespace game
