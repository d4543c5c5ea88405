#!/usr/bin/env bash
# Runs the level workload benchmark with each configuration in its own process, so one run's heap
# and caches do not colour the next. Usage: bench/level_workload.sh [build-dir]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/bench/bench_level_workload"
[ -x "$bin" ] || { echo "no $bin: build the target bench_level_workload first" >&2; exit 1; }
for n in 4 16 64; do "$bin" --enemies "$n"; done
"$bin" --idle-only
