/*
 * Keeps one process-wide AppPaths that setAppPaths replaces whole, without a lock.
 */
#include "game/core/app_paths.h"

namespace game {
namespace {
AppPaths g_paths;
}  // namespace

const AppPaths& appPaths() { return g_paths; }
void setAppPaths(AppPaths paths) { g_paths = std::move(paths); }

}  // namespace game
