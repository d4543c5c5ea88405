// The name lists of the docs that scripted flows rely on (docs/gameplay-names.md, docs/main-menu.md,
// ...): the backticked names in the first column of the table under a "## " heading. A name may be a
// path ("Panel/Button"); a range "`Level1` … `Level30`" stands for every number between.
#pragma once

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

namespace detail {

inline size_t digitsStart(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  return i;
}

/// Adds the names after `first` up to `last` ("Level1" … "Level30"), when both end in a number
/// after the same stem.
inline void expandRange(std::string first,  // by value: it is often the list's own last entry
                         const std::string& last, std::vector<std::string>& names) {
  const size_t a = digitsStart(first), b = digitsStart(last);
  if (a == first.size() || b == last.size() || first.substr(0, a) != last.substr(0, b)) return;
  for (int n = std::stoi(first.substr(a)) + 1; n < std::stoi(last.substr(b)); ++n)
    names.push_back(first.substr(0, a) + std::to_string(n));
}

}  // namespace detail

/// The names listed under `heading` in docs/`docFile`.
inline std::vector<std::string> documentedNames(const std::string& docFile, const std::string& heading) {
  std::ifstream in(std::string(BREACHLINE_DATA_DIR) + "/../docs/" + docFile);
  std::vector<std::string> names;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::string column = line.substr(1, line.find('|', 1) - 1);
    size_t previousClose = std::string::npos;
    for (size_t open = column.find('`'); open != std::string::npos; open = column.find('`', open + 1)) {
      const size_t close = column.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string name = column.substr(open + 1, close - open - 1);
      if (previousClose != std::string::npos &&
          column.substr(previousClose + 1, open - previousClose - 1).find("…") != std::string::npos)
        detail::expandRange(names.back(), name, names);
      names.push_back(name);
      previousClose = open = close;
    }
  }
  return names;
}

/// The last element of a name path: the object's own name.
inline std::string ownName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace test_support
