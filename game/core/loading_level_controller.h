// LoadingLevelController: the loading screen through which the menus and the gameplay scene load a
// level. It loads the scene in the background with activation held, fills its bar with the true
// progress (the engine holds a load at 0.9, so 0.9 is a full bar), shows the tap-to-continue button
// when the bar is nearly full and switches 2 s of scaled time later without waiting for a tap.
// Depends on engine core and engine/ui (Slider), and the scene flow helpers.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/slider.h"

namespace game {

class LoadingLevelController : public engine::Component {
 public:
  /// The loading screen of the scene loaded last, set before its first frame.
  static inline engine::Ref<LoadingLevelController> instance;

  /// The bar value shown for a load progress: progress / 0.9, clamped to [0, 1].
  static float barValue(float progress);
  static constexpr float kShowContinueAt = 0.95f;
  static constexpr float kContinueSeconds = 2.0f;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> LoadingImage;
  engine::Ref<engine::GameObject> TabToContinueBtn;
  engine::Ref<engine::Slider> LoadingSlider;

  void start() override;
  /// Loads scene `name` behind the loading screen; an unknown scene is refused with a warning.
  void LoadLevel(std::string name);

 private:
  engine::Task WaitLoaing(std::string name);
  engine::Task TapToContinue();

  std::shared_ptr<engine::AsyncLoad> operations;
  // A second countdown could only end after the first one has switched the scene, so one is enough.
  bool continuing_ = false;
};

}  // namespace game
