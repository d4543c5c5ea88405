#!/usr/bin/env bash
# The soak: the autoplay bot plays the maps' levels in order on one player profile, headless, in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, while the process's resident memory is
# sampled every half second. At seeded random moments the game is killed with SIGKILL and started
# again on the same profile, as a phone kills a game in the background. Around every kill the
# preference store is checked: just before it the committed progress is read from the live file;
# after it a copy of the file (with its write-ahead log) must pass SQLite's integrity check and hold
# every progress key at or above the highest value ever seen committed; the restarted game must open
# the store without finding damage. The soak fails on a sanitizer finding, a crash, lost or damaged
# progress, a map that does not finish its levels in the time given, or (CHECK_MEMORY=1) memory that
# keeps growing over a last uninterrupted run of MEMORY_FRAMES frames. Depends on bash, awk, sqlite3
# and /proc.
# Usage: scripts/soak.sh [sanitized build dir]   (default build-sanitize; built by
#   BUILD_DIR=build-sanitize SANITIZE=1 scripts/test.sh)
# Environment (the long form's defaults; CI's short form sets smaller ones):
#   MAPS "0 1 2 3"   LEVELS 30 levels won a map   MAP_MINUTES 60 wall minutes a map at most
#   KILLS 12 random kills over the soak, each KILL_MIN..KILL_MAX (20..120) wall seconds into a run
#   SEED 1           MEMORY_FRAMES 60000 frames of the last run (20 minutes of play at 0.02 s)
#   CHECK_MEMORY 1: the peak of the last run's last quarter of samples stays within 5 % of the
#                    highest peak of the runs before it
#   SOAK_DIR         keep the profile, logs and samples there (default: a temporary folder, removed)
set -euo pipefail
build="${1:-$(dirname "$0")/../build-sanitize}"
bin="$build/app/breachline"
[ -x "$bin" ] || { echo "no $bin: build the sanitized game first" >&2; exit 1; }
maps="${MAPS:-0 1 2 3}" levels="${LEVELS:-30}" map_seconds=$(( ${MAP_MINUTES:-60} * 60 ))
kills_left="${KILLS:-12}" kill_min="${KILL_MIN:-20}" kill_max="${KILL_MAX:-120}"
memory_frames="${MEMORY_FRAMES:-60000}"
RANDOM="${SEED:-1}"
if [ -n "${SOAK_DIR:-}" ]; then work="$SOAK_DIR"; rm -rf "$work"; mkdir -p "$work"
else work="$(mktemp -d)"; fi
pid=""
trap '[ -z "$pid" ] || kill -9 "$pid" 2>/dev/null; [ -n "${SOAK_DIR:-}" ] || rm -rf "$work"' EXIT
profile="$work/profile" db="$work/profile/prefs.sqlite" outbox="$work/profile/analytics-outbox.jsonl"
mkdir -p "$profile"
# A small quarantine keeps freed memory from piling up in the sanitizer itself, so the samples
# show the game's memory.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:quarantine_size_mb=16:allocator_release_to_os_interval_ms=100"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fail() { echo "SOAK FAILED: $*" >&2; exit 1; }

# The keys that only ever grow in play: opened levels, owned guns and characters, the coins.
progress_sql="SELECT key, value FROM prefs WHERE type = 1 AND (key GLOB 'LevelsUnlocked[0-9]*'
  OR key GLOB 'GunUnlocked[0-9]*' OR key GLOB 'PlayerUnlocked[0-9]*' OR key = 'TotalCash') ORDER BY key;"

# read_progress DB OUT: the committed progress in DB as "key value" lines; fails when it cannot be read.
read_progress() { sqlite3 -batch -separator ' ' "$1" "$progress_sql" >"$2.tmp" 2>/dev/null && mv "$2.tmp" "$2"; }

# not_behind NOW SEEN WHAT: every key of SEEN is in NOW with a value at least as high.
not_behind() {
  awk -v what="$3" 'NR == FNR { now[$1] = $2; next }
    !($1 in now) { printf "%s: %s is gone (was %s)\n", what, $1, $2; bad = 1; next }
    now[$1] + 0 < $2 + 0 { printf "%s: %s went back from %s to %s\n", what, $1, $2, now[$1]; bad = 1 }
    END { exit bad }' "$1" "$2" >&2
}

# raise_seen NOW: the highest value of each key seen committed so far.
raise_seen() {
  awk 'NR == FNR { seen[$1] = $2; next } !($1 in seen) || $2 + 0 > seen[$1] + 0 { seen[$1] = $2 }
    END { for (k in seen) print k, seen[k] }' "$work/seen" "$1" | sort >"$work/seen.tmp"
  mv "$work/seen.tmp" "$work/seen"
}

# check_after_kill: a copy of the store as the kill left it (the live file stays for the game to
# open, so it meets the log as the game would) passes the integrity check and lost nothing.
check_after_kill() {
  local copy="$work/check" f
  rm -rf "$copy"; mkdir -p "$copy"
  for f in "$db" "$db-wal" "$db-shm"; do [ -e "$f" ] && cp "$f" "$copy/"; done
  [ "$(sqlite3 -batch "$copy/prefs.sqlite" 'PRAGMA integrity_check;' 2>&1)" = ok ] ||
    fail "the store fails its integrity check after kill $restarts"
  read_progress "$copy/prefs.sqlite" "$work/after" || fail "the store cannot be read after kill $restarts"
  not_behind "$work/after" "$work/seen" "after kill $restarts" || fail "progress lost at kill $restarts"
  raise_seen "$work/after"
  checks=$((checks + 1))
}

# check_open LOG: the run of LOG, started on the store the kill before it left, found the store
# whole: no damage logged, nothing moved aside.
check_open() {
  if grep -q "PREFS: .*damaged\|PREFS: .*are lost\|PREFS: cannot use" "$1"; then
    grep "PREFS:" "$1" >&2; fail "the store was found damaged in $1"
  fi
  ! compgen -G "$db.damaged-*" >/dev/null || fail "the store was moved aside in $1"
}

# sanitizer_check LOG: no sanitizer report and no crash in the run's log.
sanitizer_check() {
  if grep -q "ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer" "$1"; then
    grep -m 40 "ERROR: AddressSanitizer\|runtime error:\|SUMMARY\|#[0-9]" "$1" >&2
    fail "a sanitizer finding in $1"
  fi
}

# Opens the mode MAP on the menu, as finishing the one before it would, and selects its first level.
select_map() {
  local map="$1" before=$(( $1 > 0 ? $1 - 1 : 0 ))
  sqlite3 -batch "$db" >/dev/null "PRAGMA journal_mode=WAL;
    CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
    INSERT OR REPLACE INTO prefs VALUES('ModeSelected', 1, $map), ('LevelNo', 1, 0), ('ShowModePanel', 1, 0);
    INSERT INTO prefs VALUES('LevelsUnlocked$before', 1, $(( map > 0 ? 29 : 0 )))
      ON CONFLICT(key) DO UPDATE SET value = max(value, excluded.value);"
  read_progress "$db" "$work/now" && raise_seen "$work/now"
}

count() { tail -n +"$(( $2 + 1 ))" "$outbox" 2>/dev/null | grep -c "\"name\":\"$1\"" || true; }
pref() { sqlite3 -batch "$db" "SELECT value FROM prefs WHERE key = '$1';" 2>/dev/null || true; }

# sample RUN: one sample of the running game's resident memory, in kB, with the run and the time.
sample() {
  awk -v run="$1" -v t="$SECONDS" '/^VmRSS:/ { print run, t, $2 }' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
}

# run_once MAP START: one run of the game, to a random kill, to the end of the map's levels, or to
# its own end (a crash or a sanitizer abort). Sets $ended to killed, finished or exited.
run_once() {
  local map="$1" start="$2" log="$work/run$runs.log" t0 now kill_at=-1 rc=0 won
  "$bin" --headless --autoplay --frames 100000000 --seed "$(( runs + 1 ))" --user-dir "$profile" >"$log" 2>&1 &
  pid=$!
  t0=$SECONDS
  if [ "$kills_left" -gt 0 ]; then kill_at=$(( t0 + kill_min + RANDOM % (kill_max - kill_min + 1) )); fi
  ended=exited
  while kill -0 "$pid" 2>/dev/null; do
    now=$SECONDS
    sample "$runs"
    if (( (now - t0) % 2 == 0 )); then
      read_progress "$db" "$work/now" && { not_behind "$work/now" "$work/seen" "in play" || fail "progress went back in play"; raise_seen "$work/now"; }
      won=$(count level_up "$start")
      if [ "$won" -ge "$levels" ] && { [ "$levels" -lt 30 ] || [ "$(pref ShowModePanel)" = 1 ]; }; then ended=finished; fi
    fi
    if [ "$ended" = finished ] || { [ "$kill_at" -ge 0 ] && [ "$now" -ge "$kill_at" ]; }; then
      read_progress "$db" "$work/now" && raise_seen "$work/now"
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      pid=""
      [ "$ended" = finished ] || { ended=killed; kills_left=$((kills_left - 1)); }
      break
    fi
    (( now - map_t0 < map_seconds )) || fail "map $map: $(count level_up "$start") of $levels levels won in $map_seconds s"
    sleep 0.5
  done
  [ "$ended" != exited ] || { wait "$pid" || rc=$?; pid=""; }
  sanitizer_check "$log"
  [ "$ended" != exited ] || fail "the game ended on its own (exit $rc) in run $runs; see $log"
  wall=$(( wall + SECONDS - t0 ))
}

# memory LAST: the figures of the samples; with CHECK_MEMORY=1 the end of the run LAST, which played
# its frames without a kill, must not reach beyond what the killed runs reached: a fresh run's memory
# climbs for a while as the sanitizer's allocator fills, so its own first quarter is no measure.
memory() {
  awk -v last="$1" -v judge="${CHECK_MEMORY:-1}" '
    { n[$1]++; t[$1, n[$1]] = $2; v[$1, n[$1]] = $3; if ($3 > peak) peak = $3; if ($1 != last && $3 > before) before = $3 }
    END {
      for (i = 1; i <= n[0] && t[0, i] - t[0, 1] <= 60; i++) if (v[0, i] > start) start = v[0, i]
      for (i = n[last]; i >= 1 && t[last, n[last]] - t[last, i] <= 60; i--) if (v[last, i] > end) end = v[last, i]
      printf "memory: %d kB peak in the first minute, %d kB in the last minute, %d kB at most\n", start, end, peak
      q = int(n[last] / 4); if (q < 1) q = 1
      for (i = 1; i <= q; i++) if (v[last, i] > a) a = v[last, i]
      for (i = n[last] - q + 1; i <= n[last]; i++) if (v[last, i] > b) b = v[last, i]
      printf "memory: the last run (%d s): peak of its first quarter %d kB, of its last quarter %d kB, %.3f of the killed runs%s peak %d kB\n",
        t[last, n[last]] - t[last, 1], a, b, b / before, "\047", before
      exit judge == 1 && b > before * 1.05
    }' "$work/rss" || fail "memory at the end of the last run beyond 5 % over the killed runs' peak"
}

# last_run: the store the last kill left, opened by a run that ends by itself after MEMORY_FRAMES
# frames of the first map played again; its memory is judged, and timed it gives the frame rate that
# turns the killed runs' wall time into frames (a killed run cannot report its own count).
last_run() {
  local log="$work/run$runs.log" t0 rc=0
  select_map "${maps%% *}"
  t0=$(date +%s.%N)
  "$bin" --headless --autoplay --frames "$memory_frames" --seed 99 --user-dir "$profile" \
    --autoplay-report "$work/bot.json" >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do sample "$runs"; sleep 0.5; done
  wait "$pid" || rc=$?
  pid=""
  rate=$(awk -v f="$memory_frames" -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", f / (b - a) }')
  sanitizer_check "$log"; check_open "$log"
  [ "$rc" = 0 ] || fail "the last run failed (exit $rc); see $log"
  read_progress "$db" "$work/now" && not_behind "$work/now" "$work/seen" "at the end" || fail "progress lost at the end"
  grep "AUTOPLAY:" "$log" | sed 's/^/last run: /'
}

runs=0 restarts=0 checks=0 wall=0 levels_won=0 levels_lost=0
: >"$work/seen"; : >"$work/rss"
for map in $maps; do
  select_map "$map"
  start=0; [ ! -f "$outbox" ] || start=$(wc -l <"$outbox")
  map_t0=$SECONDS
  while :; do
    run_once "$map" "$start"
    runs=$((runs + 1))
    restarts=$((restarts + 1))
    check_after_kill
    check_open "$work/run$((runs - 1)).log"
    [ "$ended" = finished ] && break
  done
  won=$(count level_up "$start") lost=$(count Level_Failed "$start")
  levels_won=$((levels_won + won)) levels_lost=$((levels_lost + lost))
  echo "map $map: $won levels won, $lost lost, in $(( SECONDS - map_t0 )) s"
done
last_run
kills=$(( ${KILLS:-12} - kills_left ))
echo "soak: $levels_won levels won, $levels_lost lost, $runs runs, $kills random kills and $((restarts - kills)) at map ends, each restarted and checked ($checks store checks)"
echo "play: $wall s under the sanitizers, about $(( wall * rate )) frames at the last run's $rate frames a second, and its $memory_frames frames"
echo "progress at the end: $(tr '\n' ' ' <"$work/seen")"
memory "$runs"
