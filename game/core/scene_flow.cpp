// Background loads for the start-up and loading screens. Depends on engine core.
#include "game/core/scene_flow.h"

namespace game::scenes {
namespace {

// The engine refuses, and logs, a scene it does not know: the load is then null.
std::shared_ptr<engine::AsyncLoad> held(std::shared_ptr<engine::AsyncLoad> load, bool allowActivation) {
  if (load) load->allowSceneActivation = allowActivation;
  return load;
}

}  // namespace

std::shared_ptr<engine::AsyncLoad> startLoad(std::string_view name, bool allowActivation) {
  return held(engine::Engine::current().scenes().loadAsync(name), allowActivation);
}

std::shared_ptr<engine::AsyncLoad> startLoad(int buildIndex, bool allowActivation) {
  return held(engine::Engine::current().scenes().loadAsync(buildIndex), allowActivation);
}

}  // namespace game::scenes
