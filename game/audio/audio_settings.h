// The audio settings as the sound components read and write them: the two on/off switches ("Sound",
// "Music"), the two volume levels ("musicSlider", "soundSlider"), the menu's start-up levels, and
// the search for the one component of a kind in the scene that click buttons use.
// Depends on the saved keys and engine core.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/saved_keys.h"

namespace game {

/// Effect sounds play only while "Sound" is 1; any other value counts as off.
bool soundSwitchOn();
/// Background music plays only while "Music" is 1; any other value counts as off.
bool musicSwitchOn();

/// Flips an on/off switch key: 1 becomes 0, anything else (absent included, when its default is
/// not 1) becomes 1. Returns whether it is on now.
bool flipSwitch(const IntKey& key);
/// Shows the "on" indicator and hides the "off" one while `on`, the reverse otherwise.
void showSwitch(const engine::Ref<engine::GameObject>& offIndicator,
                const engine::Ref<engine::GameObject>& onIndicator, bool on);

/// A volume level kept within 0..1; what is not a number becomes 0.
float saneVolume(float level);
/// A stored volume level, read through saneVolume: a damaged or hand-edited store can hold 7 or
/// NaN, and NaN would otherwise reach the sound device as a volume.
float storedVolume(const FloatKey& key);
/// Stores a volume level, kept within 0..1.
void storeVolume(const FloatKey& key, float level);

/// The levels a sound on/off button stores.
inline constexpr float kSoundOnLevel = 0.6f;
inline constexpr float kSoundOffLevel = 0.0f;
/// The menu's start-up levels: a music level of 0 becomes kMenuMusicLevel, and the effects level
/// is kMenuSoundLevel at every opening of the menu.
inline constexpr float kMenuMusicLevel = 0.6f;
inline constexpr float kMenuSoundLevel = 0.5f;
void applyMenuStartVolumes();

/// The first component of type T on an active object of the running scene (not of one still
/// loading), or null.
template <class T>
T* findInScene() {
  for (engine::GameObject* object : engine::Engine::current().objects()) {
    if (object->dormant() || !object->activeInHierarchy()) continue;
    if (T* found = object->getComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace game
