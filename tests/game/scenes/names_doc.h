// Reading the name tables of docs/*.md for the tests that hold each scene to its documented names.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/touch/touch_control.h"
#include "engine/ui/selectable.h"

namespace scene_test {

/// The backticked names in the first column of the table under the `## heading` of `doc`.
inline std::vector<std::string> namesUnder(const std::string& heading, const std::string& doc = "gameplay-names.md") {
  std::ifstream in(std::string(BREACHLINE_DATA_DIR) + "/../docs/" + doc);
  std::string line;
  bool inSection = false;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::string firstColumn = line.substr(1, line.find('|', 1) - 1);
    for (size_t open = firstColumn.find('`'); open != std::string::npos;) {
      const size_t close = firstColumn.find('`', open + 1);
      if (close == std::string::npos) break;
      names.push_back(firstColumn.substr(open + 1, close - open - 1));
      open = firstColumn.find('`', close + 1);
    }
  }
  return names;
}

inline bool tappable(const engine::GameObject& o) {
  return o.getComponent<engine::Selectable>() != nullptr || o.getComponent<engine::TouchControl>() != nullptr;
}

}  // namespace scene_test
