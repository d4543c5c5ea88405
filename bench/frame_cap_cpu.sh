#!/usr/bin/env bash
# CPU time per second of the windowed game held at 30 and 60 fps against uncapped, in one run: the
# Gameplay scene of one map at 1280x720 on Mesa's software GL under Xvfb, pinned to 2 cores with 2
# raster threads (what a 2-core machine gets), SECONDS seconds each way. /usr/bin/time reads the
# CPU time (user + system, from the kernel's rusage of the game); the game's last --stats line gives
# the frame rate it held. A capped run that saves CPU shows it here.
# Usage: bench/frame_cap_cpu.sh [build-dir]
# Environment: SECONDS_EACH (20), MAP (0), SCENE (Gameplay; MainMenu shows the cap where the machine
# cannot draw a level uncapped much above 60 fps), CAPS ("30 60 0"), ALL_CORES (1: do not pin).
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/app/breachline"
seconds="${SECONDS_EACH:-20}"
[ -x "$bin" ] || { echo "no $bin: build the game first" >&2; exit 1; }
"$bin" --help | grep -q -- '--fps' || { echo "$bin has no --fps" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sqlite3 "$work/prefs.sqlite" >/dev/null \
  "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
   INSERT INTO prefs VALUES('ModeSelected', 1, ${MAP:-0});"
pin=(taskset -c 0,1) threads=(LP_NUM_THREADS=2)
if [ "${ALL_CORES:-0}" = 1 ]; then pin=() threads=(); fi

# run CAP: prints "cpu_seconds wall_seconds fps"; the game is stopped by SIGINT (a quit) after the time.
run() {
  env "${threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%U %S %e" -o "$work/time" "${pin[@]}" timeout -s INT -k 5 "$seconds" \
    "$bin" --scene "${SCENE:-Gameplay}" --user-dir "$work" --stats --fps "$1" >"$work/log" 2>&1 || true
  local fps
  fps="$(grep -o "[0-9.]* fps" "$work/log" | tail -1 | cut -d" " -f1 || true)"
  awk -v fps="${fps:-?}" 'END {printf "%.2f %.2f %s\n", $1 + $2, $3, fps}' "$work/time"
}

echo "${SCENE:-Gameplay}, map ${MAP:-0}, ${seconds} s each, $([ ${#pin[@]} -gt 0 ] && echo "2 cores" || echo "all cores") -- $bin"
printf '%-10s %-14s %-10s %-8s\n' cap "cpu s per s" "cpu s" fps
for cap in ${CAPS:-30 60 0}; do
  read -r cpu wall fps < <(run "$cap")
  label="$cap fps"; [ "$cap" = 0 ] && label="uncapped"
  printf '%-10s %-14s %-10s %-8s\n' "$label" "$(awk -v c="$cpu" -v w="$wall" 'BEGIN {printf "%.3f", c / w}')" "$cpu" "$fps"
done
