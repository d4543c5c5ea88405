#!/usr/bin/env bash
# Runs the level workload benchmark with each configuration in its own process, so one run's heap
# and caches do not colour the next: 4, 16 and 64 enemies with a new path every frame, every 10
# frames, and walking straight at the player, then the idle run. Usage: bench/level_workload.sh [build-dir]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/bench/bench_level_workload"
[ -x "$bin" ] || { echo "no $bin: build the target bench_level_workload first" >&2; exit 1; }
for chase in "--repath 1" "--repath 10" "--straight"; do
  # shellcheck disable=SC2086  # the chase is two words on purpose
  for n in 4 16 64; do "$bin" --enemies "$n" $chase; done
done
"$bin" --idle-only
