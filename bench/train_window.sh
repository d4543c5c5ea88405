#!/usr/bin/env bash
# Windowed frame time of the "TrainMission" scene per level, at 1280x720 on Mesa's software GL under
# Xvfb, pinned to 2 cores with 2 raster threads (what a 2-core machine gets) and on all cores. A
# driver script confirms the briefing and takes each junction's open track, so the train runs the
# line; frames are timed from outside by the preloaded frame clock, and --stats gives the draw calls.
# Usage: bench/train_window.sh [build-dir]
# Environment: FIRST / LAST frames averaged (101 / 900), LEVELS ("0 5 9"), ALL_CORES (0: skip).
# Needs python3 (to read the open tracks from data/train_levels.json) and sqlite3.
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="$build/app/breachline"
clock="$build/bench/libframe_clock.so"
data="$(dirname "$0")/../data/train_levels.json"
first="${FIRST:-101}" last="${LAST:-900}"
[ -x "$bin" ] || { echo "no $bin: build the game first" >&2; exit 1; }
[ -f "$clock" ] || { echo "no $clock: build the target frame_clock first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=frame_report.sh
source "$(dirname "$0")/frame_report.sh"

# The driver script of LEVEL: OK, then the open arrow at each junction; it idles past the last frame.
script_for_level() {
  python3 - "$data" "$1" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))["levels"][int(sys.argv[2])]
print("wait-active OkBtn 20rs\ntap OkBtn")
for n, j in enumerate(level.get("junctions", [])):
    print(f"wait-active JunctionPrompt{n} 120rs\ntap {'Right' if j.get('open') == 'right' else 'Left'}Arrow")
print("wait 3600rs")
PY
}

# play LEVEL CORES: one run; the log is left in $work/log.
play() {
  local level="$1" cores="$2" dir="$work/user$1" pin=() threads=()
  rm -rf "$dir" && mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite" >/dev/null \
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
     INSERT INTO prefs VALUES('Level_No', 1, $level); INSERT INTO prefs VALUES('Levels', 1, 9);"
  script_for_level "$level" >"$work/drive.txt"
  if [ "$cores" = 2 ]; then pin=(taskset -c 0,1); threads=(LP_NUM_THREADS=2); fi
  # The script still waits when the frames run out, which the game reports as exit 3: the end asked for.
  env "${threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 FRAME_CLOCK_OUT="$work/clock" FRAME_CLOCK_FIRST="$first" \
    FRAME_CLOCK_LAST="$last" LD_PRELOAD="$(realpath "$clock")" \
    xvfb-run -a -s "-screen 0 1280x720x24" "${pin[@]}" "$bin" --scene TrainMission --frames "$last" --stats $(uncapped_flag "$bin") \
    --user-dir "$dir" --drive "$work/drive.txt" >"$work/log" 2>&1 || [ "$?" = 3 ] || { cat "$work/log" >&2; return 1; }
}

# measure LEVEL CORES: prints "ms draw_calls"
measure() {
  play "$1" "$2"
  frames_report
}

echo "TrainMission frames $first-$last, ms per frame (draw calls) -- $bin"
printf '%-6s %-22s %-22s\n' level "2 cores, 2 threads" "all $(nproc) cores"
for level in ${LEVELS:-0 5 9}; do
  read -r ms2 dc2 < <(measure "$level" 2)
  msa="-" dca="-"
  if [ "${ALL_CORES:-1}" != 0 ]; then read -r msa dca < <(measure "$level" all); fi
  printf '%-6s %-22s %-22s\n' "$((level + 1))" "$ms2 ($dc2)" "$msa ($dca)"
done
