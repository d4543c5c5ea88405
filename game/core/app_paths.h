// Folders of the running game: where tuning tables and maps are read from (--data-dir, else the
// data/ folder of the source tree), where sounds and fonts are (the assets/ folder of the source
// tree) and where user files go (--user-dir, else the environment's choice). Set once by GameApp at
// start; game code reads them. Depends on the standard library.
#pragma once

#include <string>

namespace game {

struct AppPaths {
  std::string dataDir = BREACHLINE_DATA_DIR;
  std::string assetDir = BREACHLINE_ASSET_DIR;
  std::string userDir;
};

const AppPaths& appPaths();
void setAppPaths(AppPaths paths);

}  // namespace game
