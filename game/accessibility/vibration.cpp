#include "game/accessibility/vibration.h"

#include "engine/platform/haptics.h"
#include "game/accessibility/accessibility_settings.h"

namespace game {

namespace {

struct Pulse {
  float strength;
  float seconds;
};

// A hit comes many times a second in automatic fire, so it stays faint and short.
constexpr Pulse kHit{0.3f, 0.05f};
constexpr Pulse kDamage{0.8f, 0.2f};

void vibrate(Pulse p) {
  if (!accessibility().vibration) return;
  engine::Haptics& device = engine::haptics();
  if (device.available()) device.rumble(p.strength, p.seconds);
}

}  // namespace

void vibrateOnHit() { vibrate(kHit); }
void vibrateOnDamage() { vibrate(kDamage); }

}  // namespace game
