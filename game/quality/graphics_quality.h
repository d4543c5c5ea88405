// The graphics quality presets and the battery saver as plain values: what each preset sets (the 3-D
// view's resolution scale, fog, the particle budget, the draw distance, blob shadows) and what the
// saver takes off a choice (a 30 fps cap, a lower resolution scale, fewer particles, no blob
// shadows). No engine state is touched here; graphics_settings.h stores the player's choice and
// applies the plan it makes.
// Depends on nothing but the standard library.
#pragma once

namespace game {

enum class QualityPreset { LOW = 0, MEDIUM = 1, HIGH = 2 };

struct QualityValues {
  float renderScale = 0.5f;     // share of the window's width and height the 3-D view is drawn at
  bool fog = true;
  float particleBudget = 1.0f;  // share of their particles the effects spawn
  float drawDistance = 400.0f;  // metres: the cameras' far plane is drawn in to it
  bool blobShadows = true;      // the soft discs under the characters
};

/// The frame rates a player can cap at; 0 is uncapped, which a phone build does not offer (a phone
/// drawing as fast as it can only drains its battery and heats up).
inline constexpr int kFrameCap30 = 30;
inline constexpr int kFrameCap60 = 60;
inline constexpr int kUncapped = 0;
#ifdef __ANDROID__
inline constexpr bool kUncappedOffered = false;
#else
inline constexpr bool kUncappedOffered = true;
#endif
bool frameCapOffered(int framesPerSecond);

/// What the player chose in the settings.
struct GraphicsChoice {
  int frameCap = kFrameCap60;
  bool batterySaver = false;
  QualityPreset preset = QualityPreset::MEDIUM;
};

/// What is applied: the frame rate to hold (0 uncapped) and the quality values.
struct GraphicsPlan {
  int frameCap = kFrameCap60;
  QualityValues quality;
};

QualityValues qualityValues(QualityPreset preset);
/// The preset's values, with the battery saver's cuts when it is on.
GraphicsPlan planGraphics(const GraphicsChoice& choice);

}  // namespace game
