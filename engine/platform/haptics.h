// Haptics: short rumbles of the device in the player's hand. One process-wide service, reached
// through haptics(): a RecordingHaptics (which only notes each pulse) until the app installs the
// SDL one, so headless runs and tests never touch a device. SdlHaptics drives the first haptic
// device SDL finds (a phone's vibrator, a pad's motors) with its simple rumble; with none it stays
// silent. Depends on SDL2 (the SDL implementation only).
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Whether a rumble reaches a device.
  virtual bool available() const = 0;
  /// A rumble of `strength` (0..1, clamped) for `seconds` (clamped to [0, 1]); a new one replaces one
  /// still running.
  virtual void rumble(float strength, float seconds) = 0;
};

/// Notes every pulse asked of it; the service used headless and in tests.
class RecordingHaptics : public Haptics {
 public:
  struct Pulse {
    float strength;
    float seconds;
  };
  bool available() const override { return true; }
  void rumble(float strength, float seconds) override;
  const std::vector<Pulse>& pulses() const { return pulses_; }
  void clear() { pulses_.clear(); }

 private:
  std::vector<Pulse> pulses_;
};

/// The first haptic device SDL knows, opened at construction (starting SDL's haptic subsystem)
/// and closed at destruction.
class SdlHaptics : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;
  bool available() const override { return device_ != nullptr; }
  void rumble(float strength, float seconds) override;

 private:
  void* device_ = nullptr;  // SDL_Haptic*, kept opaque so this header needs no SDL
  bool started_ = false;
};

/// The service in use.
Haptics& haptics();
/// Installs `service` (empty: back to a fresh RecordingHaptics); hands back the one it replaces.
std::unique_ptr<Haptics> setHaptics(std::unique_ptr<Haptics> service);

}  // namespace engine
