#!/usr/bin/env bash
# Re-bakes the navigation mesh stored beside each map (data/maps/<name>.nav). Run it after editing a
# map file or the bake settings (game/scenes/map_nav_settings.h); the map tests fail while a stored
# mesh is stale.
# Usage: scripts/bake_nav.sh [build dir]   (default build; configured and built here if needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target bake_nav
"$build/bake_nav" "$root/data"
