#!/usr/bin/env bash
# The first gameplay frame after process start, headless: wall time from exec of
# `breachline --headless --scene Gameplay --frames 1` to its exit, per map, with the navigation mesh
# stored with the map and with it baked at load (the game reading a copy of data/ without the
# stored meshes), interleaved in one run. Exit comes right after the first frame, so the figure
# holds the teardown too: the Empty scene's run, also timed, is what start and exit cost without a level.
# Usage: bench/first_frame.sh [build-dir]   Environment: RUNS a case (9), MAPS ("0 1 2 3").
set -euo pipefail
# shellcheck source=exec_timing.sh
source "$(dirname "$0")/exec_timing.sh"
cp -r "$root/data" "$work/unbaked"
rm -f "$work/unbaked"/maps/*.nav

# A user folder whose preferences pick the map, as the mode menu would.
user_dir_for_map() {
  local dir="$work/user$1"
  rm -rf "$dir" && mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite" >/dev/null \
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
     INSERT INTO prefs VALUES('ModeSelected', 1, $1);"
  echo "$dir"
}

# ms SCENE USER_DIR DATA_DIR: one run's wall time in microseconds.
ms() { wall_us "$bin" --headless --scene "$1" --frames 1 --user-dir "$2" --data-dir "$3"; }

echo "exec to exit after the first frame, median of $runs runs (ms) -- $bin"
printf '%-5s %-8s %-8s %-8s\n' map stored baked empty
for map in ${MAPS:-0 1 2 3}; do
  dir="$(user_dir_for_map "$map")"
  : >"$work/stored" && : >"$work/baked" && : >"$work/empty"
  for _ in $(seq "$runs"); do
    ms Gameplay "$dir" "$root/data" >>"$work/stored"
    ms Gameplay "$dir" "$work/unbaked" >>"$work/baked"
    ms Empty "$dir" "$root/data" >>"$work/empty"
  done
  printf '%-5s %-8s %-8s %-8s\n' "$map" "$(median <"$work/stored")" "$(median <"$work/baked")" "$(median <"$work/empty")"
done
