// The one check for indices read from the preference store before they index a table (mode, level,
// gun, character), and the sum that keeps a stored count within range. Depends on the engine logger.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

/// `value` clamped into [0, tableSize): a saved index outside its table (a damaged or edited store,
/// or a table shorter than the menus allow) logs a warning naming `what` and uses the nearest entry
/// instead of reading past the table. `tableSize` must not be 0.
int guardIndex(int value, size_t tableSize, std::string_view what);

/// `have` + `add` held within the int range: a count read from a damaged store can sit at the
/// range's end, and the plain sum would overflow.
int cappedSum(int have, int add);

}  // namespace game
