// Background loads for the start-up and loading screens. Depends on engine core and its logger.
#include "game/core/scene_flow.h"

#include "engine/core/log.h"

namespace game::scenes {
namespace {

std::shared_ptr<engine::AsyncLoad> held(std::shared_ptr<engine::AsyncLoad> load, bool allowActivation) {
  if (load) load->allowSceneActivation = allowActivation;
  return load;
}

}  // namespace

std::shared_ptr<engine::AsyncLoad> startLoad(std::string_view name, bool allowActivation) {
  engine::SceneManager& manager = engine::Engine::current().scenes();
  if (!manager.has(name)) {
    engine::logWarning("no scene named \"{}\" to load", name);
    return nullptr;
  }
  return held(manager.loadAsync(name), allowActivation);
}

std::shared_ptr<engine::AsyncLoad> startLoad(int buildIndex, bool allowActivation) {
  engine::SceneManager& manager = engine::Engine::current().scenes();
  if (manager.nameOf(buildIndex).empty()) {
    engine::logWarning("no scene at build index {} to load", buildIndex);
    return nullptr;
  }
  return held(manager.loadAsync(buildIndex), allowActivation);
}

}  // namespace game::scenes
