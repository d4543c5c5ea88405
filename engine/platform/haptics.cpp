/*
 * Limits each rumble to its allowed range, then either records it or plays it on an SDL device.
 * The SDL constructor settles once whether a device can rumble, and later calls go by the handle
 * it stored. One owning pointer holds the service in use, so a reference from haptics() lasts only
 * as long as the object setHaptics() hands back.
 */
#include "engine/platform/haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

float clampedStrength(float s) { return std::clamp(s, 0.0f, 1.0f); }
float clampedSeconds(float s) { return std::clamp(s, 0.0f, 1.0f); }

std::unique_ptr<Haptics>& service() {
  static std::unique_ptr<Haptics> current = std::make_unique<RecordingHaptics>();
  return current;
}

}  // namespace

void RecordingHaptics::rumble(float strength, float seconds) {
  pulses_.push_back({clampedStrength(strength), clampedSeconds(seconds)});
}

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    logInfo("Haptics: unavailable ({})", SDL_GetError());
    return;
  }
  // Set before any device is looked for, so the destructor shuts the subsystem down even when none
  // was found.
  started_ = true;
  if (SDL_NumHaptics() < 1) return;
  SDL_Haptic* device = SDL_HapticOpen(0);
  if (device && SDL_HapticRumbleInit(device) == 0) {
    device_ = device;
    return;
  }
  logInfo("Haptics: the device cannot rumble ({})", SDL_GetError());
  if (device) SDL_HapticClose(device);
}

SdlHaptics::~SdlHaptics() {
  if (device_) SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
  if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::rumble(float strength, float seconds) {
  if (!device_) return;
  // 0.25 seconds becomes 250 ms.
  const auto ms = static_cast<Uint32>(clampedSeconds(seconds) * 1000.0f);
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_), clampedStrength(strength), ms);
}

Haptics& haptics() { return *service(); }

std::unique_ptr<Haptics> setHaptics(std::unique_ptr<Haptics> next) {
  if (!next) next = std::make_unique<RecordingHaptics>();
  std::swap(service(), next);
  return next;
}

}  // namespace engine
