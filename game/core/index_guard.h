// The one check for indices read from the preference store before they index a table (mode, level,
// gun, character). Depends on the engine logger.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

/// `value` clamped into [0, tableSize): a saved index outside its table (a damaged or edited store,
/// or a table shorter than the menus allow) logs a warning naming `what` and uses the nearest entry
/// instead of reading past the table. `tableSize` must not be 0.
int guardIndex(int value, size_t tableSize, std::string_view what);

}  // namespace game
