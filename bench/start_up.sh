#!/usr/bin/env bash
# Cold start to the first drawn frame: wall time from exec of a plain `breachline --frames 1`
# (the boot scene, where a player's start begins) to its exit, headless and in a 1280x720 window
# under Xvfb on Mesa's software GL, interleaved in one run, each in a fresh user folder (a first
# install). Exit comes right after the first frame, so the figure holds the teardown too; the
# windowed run also opens the window and its GL context. Needs Xvfb (one server, started here).
# Usage: bench/start_up.sh [build-dir]   Environment: RUNS a case (9).
set -euo pipefail
# shellcheck source=exec_timing.sh
source "$(dirname "$0")/exec_timing.sh"

# us USER_DIR COMMAND...: one run's wall time in microseconds, in a fresh user folder.
us() {
  local dir="$1"
  shift
  rm -rf "$dir"
  wall_us "$@" --frames 1 --user-dir "$dir"
}

# The X server is started once and kept, so its own start is not counted.
Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"

: >"$work/headless" && : >"$work/window"
for _ in $(seq "$runs"); do
  us "$work/user" "$bin" --headless >>"$work/headless"
  DISPLAY="$display" us "$work/user" "$bin" --window 1280x720 >>"$work/window"
done
echo "exec to exit after the first frame of a plain start, median of $runs runs (ms) -- $bin"
printf '%-9s %-9s\n' headless window
printf '%-9s %-9s\n' "$(median <"$work/headless")" "$(median <"$work/window")"
