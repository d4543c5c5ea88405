// Captions: the caption bar at the bottom of the gameplay and train HUDs, which shows a short line
// for each audible cue that carries meaning (enemy fire, an explosion, a pickup, the level's end
// jingles, the revive countdown) and the texts the train mission types or asks (its objectives and
// the junction prompt), each for a time of its own, while the subtitles setting is on. The newest
// lines stand at the bottom; a line shown again while it stands is renewed, not repeated.
// The sound paths call showCue (one line each); the scene builders call buildCaptionBar.
// Depends on engine/ui, game/scenes/scene_ui.h and accessibility_settings.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

enum class Cue { EnemyFire, Explosion, Pickup, LevelComplete, LevelFailed, Countdown, Objective, Junction };

struct CueCaption {
  const char* text;
  float seconds;  // real seconds it stands (captions stay through a paused or slowed level)
};

/// The line and time of a cue.
const CueCaption& cueCaption(Cue cue);

/// The caption bar of the scene: one instance at a time.
class CaptionBar : public engine::Component {
 public:
  static constexpr size_t kMaxLines = 3;
  static inline engine::Ref<CaptionBar> instance;

  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> strip;  // the dark box behind the text: shown only with lines

  void onEnable() override { instance = this; }
  void update() override;

  /// Shows `line` for `seconds` (while subtitles are on).
  void show(const std::string& line, float seconds);
  /// The lines standing, oldest first.
  std::vector<std::string> lines() const;

 private:
  struct Line {
    std::string text;
    float left;
  };
  void refresh();
  std::vector<Line> lines_;
};

/// The cue's caption on the scene's caption bar, if there is one and subtitles are on.
void showCue(Cue cue);
/// A text of the scene's own (an objective) as the cue's kind of caption, its time grown with its length.
void showCue(Cue cue, const std::string& text);

/// Builds the caption bar at the bottom centre of `hud`, `lift` units above its bottom edge (clear
/// of the HUD's own bottom row); its strip is hidden until a line shows. Nothing in it takes taps.
CaptionBar& buildCaptionBar(engine::Transform& hud, float lift);

}  // namespace game
