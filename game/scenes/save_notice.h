// The saving notice: when the preference store reports that values cannot be written (a read-only or
// full disk, no usable file), a line at the top of the screen tells the player, once per run and for a
// few seconds, that progress cannot be saved. Values held back by another process's lock are not
// reported: they are saved when the lock goes. The notice lives on an object kept across scene loads.
// Depends on engine/core, engine/prefs, engine/ui and scene_ui.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class SaveNotice final : public engine::Component {
 public:
  static constexpr float kShowSeconds = 5.0f;  // real time: a paused game still reads it
  static constexpr const char* kText = "Progress cannot be saved on this device";

  void update() override;
  /// Whether the notice has been shown in this run.
  bool told() const { return told_; }
  /// The canvas showing the notice now, or null.
  engine::GameObject* showing() const { return canvas_.get(); }

 private:
  void show();

  engine::Ref<engine::GameObject> canvas_;
  float hideAt_ = 0.0f;
  bool told_ = false;
};

/// Makes the notice's object, kept across scene loads, in `engine`.
SaveNotice& createSaveNotice(engine::Engine& engine);

}  // namespace game
