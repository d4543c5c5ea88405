#!/usr/bin/env bash
# Windowed frame time of the Gameplay scene on each map, at 1280x720 on Mesa's software GL under
# Xvfb: once pinned to 2 cores with 2 raster threads (what a 2-core machine gets), once on all
# cores. Frames are timed from outside by the preloaded frame clock, so any build can be measured;
# a build that knows --stats also reports its draw calls (the last per-second stats line).
# Usage: bench/window_frames.sh [build-dir] [game binary]   (the binary defaults to the build's)
# Environment: FIRST / LAST frames averaged (101 / 600), MAPS ("0 1 2 3"), QUALITY (graphics presets
# to measure each map at, e.g. "0 1 2" for LOW MEDIUM HIGH; default: the saved default), ALL_CORES (0: skip the
# all-cores run), GUN (a gun index: carry that gun in), FIRE (1: hold the fire button from the
# first second on, so the frames are those of a gun firing), SHOTS (a folder: also
# write each map's last frame there, from a run of its own, since keeping frames costs a copy).
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
bin="${2:-$build/app/breachline}"
clock="$build/bench/libframe_clock.so"
first="${FIRST:-101}" last="${LAST:-600}"
[ -x "$bin" ] || { echo "no $bin: build the game first" >&2; exit 1; }
[ -f "$clock" ] || { echo "no $clock: build the target frame_clock first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=frame_report.sh
source "$(dirname "$0")/frame_report.sh"
stats=""
if "$bin" --help | grep -q -- '--stats'; then stats="--stats"; fi

uncapped="$(uncapped_flag "$bin")"
quality=""  # the preset of the runs under way; empty: none stored

# A user folder whose preferences pick the map (and the quality preset), as the menus would.
user_dir_for_map() {
  local dir="$work/user$1"
  rm -rf "$dir" && mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite" >/dev/null \
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
     INSERT INTO prefs VALUES('ModeSelected', 1, $1);
     INSERT INTO prefs VALUES('SelectedGun', 1, ${GUN:-0});
     INSERT INTO prefs VALUES('GunUnlocked${GUN:-0}', 1, 1);"
  if [ -n "$quality" ]; then sqlite3 "$dir/prefs.sqlite" "INSERT INTO prefs VALUES('OptQualityPreset', 1, $quality);"; fi
  echo "$dir"
}

# A firing run's script still holds the trigger when the frames run out, which the game reports as
# exit 3: that is the end we asked for.
fired_to_the_end() { [ "${FIRE:-0}" = 1 ] && [ "$1" = 3 ] && grep -q "frames" "$work/log"; }

# play MAP CORES [extra game flags]: one run of the Gameplay scene; the log is left in $work/log.
play() {
  local map="$1" cores="$2" dir pin=() threads=()
  shift 2
  dir="$(user_dir_for_map "$map")"
  if [ "${FIRE:-0}" = 1 ]; then
    printf 'wait 1s\nhold Fire1\nwait 3600s\n' >"$work/fire.txt"
    set -- "$@" --drive "$work/fire.txt"
  fi
  if [ "$cores" = 2 ]; then pin=(taskset -c 0,1); threads=(LP_NUM_THREADS=2); fi
  env "${threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 FRAME_CLOCK_OUT="$work/clock" FRAME_CLOCK_FIRST="$first" \
    FRAME_CLOCK_LAST="$last" LD_PRELOAD="$(realpath "$clock")" \
    xvfb-run -a -s "-screen 0 1280x720x24" "${pin[@]}" "$bin" --scene Gameplay --frames "$last" \
    --user-dir "$dir" "$@" >"$work/log" 2>&1 || fired_to_the_end "$?" || { cat "$work/log" >&2; return 1; }
}

# measure MAP CORES: prints "ms draw_calls"
measure() {
  play "$1" "$2" $stats $uncapped
  frames_report
}

echo "frames $first-$last, ms per frame (draw calls) -- $bin"
printf '%-5s %-8s %-22s %-22s\n' map quality "2 cores, 2 threads" "all $(nproc) cores"
for map in ${MAPS:-0 1 2 3}; do
  for preset in ${QUALITY:-saved}; do
    quality="${preset#saved}"
    read -r ms2 dc2 < <(measure "$map" 2)
    msa="-" dca="-"
    if [ "${ALL_CORES:-1}" != 0 ]; then read -r msa dca < <(measure "$map" all); fi
    printf '%-5s %-8s %-22s %-22s\n' "$map" "${quality:-saved}" "$ms2 ($dc2)" "$msa ($dca)"
    if [ -n "${SHOTS:-}" ]; then
      mkdir -p "$SHOTS" && play "$map" all $uncapped --screenshot "$SHOTS/map$map${quality:+-q$quality}.png"
    fi
  done
done
