/*
 * Reads and writes the saved sound and music keys, passing volume levels through one sanitising
 * function on both load and store.
 */
#include "game/audio/audio_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace game {

bool soundSwitchOn() { return keys::Sound.get() == 1; }
bool musicSwitchOn() { return keys::Music.get() == 1; }

bool flipSwitch(const IntKey& key) {
  const int32_t next = key.get() == 1 ? 0 : 1;
  key.set(next);
  return next == 1;
}

void showSwitch(const engine::Ref<engine::GameObject>& offIndicator,
                const engine::Ref<engine::GameObject>& onIndicator, bool on) {
  if (offIndicator) offIndicator->setActive(!on);
  if (onIndicator) onIndicator->setActive(on);
}

// NaN needs its own test, since its comparisons are all false and clamp would hand it back.
float saneVolume(float level) { return std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f); }

float storedVolume(const FloatKey& key) {
  const float stored = key.get();
  const float level = saneVolume(stored);
  // NaN differs from 0 too, so it is also logged; the stored value itself stays unchanged.
  if (level != stored) engine::logWarning("AUDIO: \"{}\" holds {}; read as {}", key.name, stored, level);
  return level;
}

void storeVolume(const FloatKey& key, float level) { key.set(saneVolume(level)); }

void applyMenuStartVolumes() {
  // A NaN or negative stored level reads as 0, so it is replaced as well.
  if (storedVolume(keys::musicSlider) == 0.0f) keys::musicSlider.set(kMenuMusicLevel);
  keys::soundSlider.set(kMenuSoundLevel);
}

}  // namespace game
