// ObjectivePanelController: the objective message panel of the train scene. ShowObjectivePanel
// types a message out one character a frame (frames, so it types at any time scale), then shows
// the OK button and freezes play; OK resumes play, sounds the confirm clip when sound is on and
// hides the panel. buildObjectivesPanel makes the panel as a phone landscape screen. Depends on
// engine core/audio/ui, the saved keys and the scene builders' UI helpers.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"

namespace game {

class ObjectivePanelController : public engine::Component {
 public:
  // Set by the scene builder. The controller sits outside ObjectivePanel so that hiding the panel
  // does not stop it.
  engine::Ref<engine::GameObject> ObjectivePanel;
  engine::Ref<engine::GameObject> OkBtn;  // hidden while the text is typed
  engine::Ref<engine::Text> ObjText;
  engine::AudioClipPtr inPositionClip;     // played on confirm
  engine::Ref<engine::AudioSource> thisSource;
  static inline engine::Ref<ObjectivePanelController> instance;

  void onEnable() override;
  /// Shows the panel and types `Message`. A message shown while another is typed replaces it.
  void ShowObjectivePanel(std::string Message);
  /// Confirms and closes: play runs again. Also ends any typing, so play cannot freeze later.
  void OK();

 private:
  engine::Task typeMessage(std::string message);
  void stopTyping();

  engine::TaskId typing_ = 0;
};

/// Builds the objective panel under `canvas`: a holder object carrying the controller and its
/// audio source, with the hidden panel (dimmed backdrop, window, "OBJECTIVE" title, the typed
/// message and the OK button bound to OK) as its child. Returns the holder.
engine::GameObject& buildObjectivesPanel(engine::Transform& canvas);

}  // namespace game
