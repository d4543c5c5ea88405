// Two simple loading screens that load by build index.
// Loading: loads `scen_index` when it starts; StartLoadin preloads the scene whose build index is the
// saved "Mode_no" with activation held and LoadScene lets it switch. A build index with no scene (the
// saved value may be anything) is refused with a warning.
// LoadScene: StartLoading shows the loading screen, loads the main menu (build index 1) and shows the
// progress on a bar and as "NN%".
// Depends on engine core and engine/ui, the saved keys and the scene flow helpers.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class Loading : public engine::Component {
 public:
  int scen_index = 0;

  void start() override;
  void StartLoadin();
  void LoadScene();

 private:
  std::shared_ptr<engine::AsyncLoad> operation;
};

class LoadScene : public engine::Component {
 public:
  // Set by the scene builder.
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::Slider> ProgressbarSlider;
  engine::Ref<engine::Text> progressText;

  /// Bound to a button.
  void StartLoading();

 private:
  engine::Task showProgress(std::shared_ptr<engine::AsyncLoad> load);
};

}  // namespace game
