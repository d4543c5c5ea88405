// The game's desktop keys and mouse: which keys and mouse buttons hold its named buttons (Fire1,
// Aim, Reload, ThrowGrenade, Melee, Jump, Crouch) and move its axes (Horizontal, Vertical, Mouse X,
// Mouse Y), and how those axes ease. GameApp hands them to Input at start.
//
// Read from data/input/desktop_bindings.json:
//   "axes":    { name: {"positive": [key...], "negative": [key...], "mouse": "X" | "Y",
//                       "sensitivity": n, "gravity": n, "snap": bool, "delta": bool} }
//   "buttons": { name: {"keys": [key...], "mouse": ["Left" | "Right" | "Middle"...]} }
// Keys are written as engine::keyFromName reads them ("W", "Space", "LeftCtrl"); every member is
// optional. A file with any problem (each reported as file, field, problem) is not used: the game
// keeps the built-in defaults, which are the shipped file's bindings, so no key half-works.
// Depends on engine/input and game/scenes/data_file.h.
#pragma once

#include <string>

#include "engine/input/input.h"

namespace game {

engine::InputBindings defaultDesktopBindings();
/// The bindings in `path`, or the defaults (with the problems logged) when it cannot be used.
engine::InputBindings loadDesktopBindings(const std::string& path);
/// data/input/desktop_bindings.json in the game's data folder.
std::string desktopBindingsPath();

}  // namespace game
