#!/usr/bin/env bash
# Runs the level workload with the game's own enemies beside the engine-only one, each run in its
# own process and the two interleaved so both see the same machine: for each round and each N of
# 4, 16 and 64, the engine-only enemies with a new path every frame (as the game's enemies ask for
# one every frame they chase), then soldiers, zombies and the two mixed. Usage:
# bench/enemy_workload.sh [build-dir] [rounds, default 3]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
rounds="${2:-3}"
engine_only="$build/bench/bench_level_workload"
real="$build/bench/bench_enemy_workload"
for bin in "$engine_only" "$real"; do
  [ -x "$bin" ] || { echo "no $bin: build bench_level_workload and bench_enemy_workload first" >&2; exit 1; }
done
for round in $(seq "$rounds"); do
  echo "== round $round"
  for n in 4 16 64; do
    "$engine_only" --enemies "$n" --repath 1
    for kind in --soldiers --zombies --mixed; do "$real" "$kind" "$n"; done
  done
done
