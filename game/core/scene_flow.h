// The scene names and build index the start-up and loading screens move between, and the one way
// they start a background load: a scene that is not registered is refused and logged (a build
// index may come from saved data), never a crash. Depends on engine core.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/engine.h"

namespace game::scenes {

inline constexpr std::string_view StartGame = "StartGame";
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view Gameplay = "Gameplay";
inline constexpr int MainMenuBuildIndex = 1;

/// Starts loading `name` in the background; null (the engine logs why) when no such scene exists.
std::shared_ptr<engine::AsyncLoad> startLoad(std::string_view name, bool allowActivation);
/// The same by build index.
std::shared_ptr<engine::AsyncLoad> startLoad(int buildIndex, bool allowActivation);

}  // namespace game::scenes
