#!/usr/bin/env bash
# The soak: the autoplay bot plays levels 1-5 and on of each map headless, in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, while the process's resident memory is sampled
# every half second. A map passes when the run exits cleanly, no sanitizer finding is printed, the
# bot finished at least LEVELS levels, and the peak of the last quarter of the samples is within
# 5 % of the first quarter's peak. The sanitizer's own allocator grows over the first few levels
# while its quarantine of freed memory fills (the plain build stays within 2 % from the start), so
# each map plays 20 minutes of game time, some 25-30 levels, and the quarters compare its plateau.
# Usage: scripts/soak.sh [sanitized build dir]   (default build-sanitize; built by
#   BUILD_DIR=build-sanitize SANITIZE=1 scripts/test.sh)
# Environment: MAPS ("0 1 2 3"), LEVELS (5), FRAMES a map (60000: 20 minutes of play at 0.02 s),
# CHECK_MEMORY (0: report the memory but do not judge it, for the short form CI runs).
set -euo pipefail
build="${1:-$(dirname "$0")/../build-sanitize}"
bin="$build/app/breachline"
[ -x "$bin" ] || { echo "no $bin: build the sanitized game first" >&2; exit 1; }
levels="${LEVELS:-5}" frames="${FRAMES:-60000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A small quarantine keeps freed memory from piling up in the sanitizer itself, so the samples
# show the game's memory.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:quarantine_size_mb=16:allocator_release_to_os_interval_ms=100"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# peaks FILE: the peak of the first and of the last quarter of the samples, in kB.
peaks() {
  awk '{ v[NR] = $1 } END {
    q = int(NR / 4); if (q < 1) q = 1
    for (i = 1; i <= q; i++) if (v[i] > a) a = v[i]
    for (i = NR - q + 1; i <= NR; i++) if (v[i] > b) b = v[i]
    print a, b }' "$1"
}

soak_map() {
  local map="$1" dir="$work/map$1" pid rc=0
  mkdir -p "$dir"
  # The map picked, and opened by its predecessor's last level, as the mode menu needs it.
  sqlite3 "$dir/prefs.sqlite" >/dev/null \
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
     INSERT INTO prefs VALUES('ModeSelected', 1, $map);
     INSERT INTO prefs VALUES('LevelsUnlocked$((map > 0 ? map - 1 : 0))', 1, $((map > 0 ? 29 : 0)));"
  "$bin" --headless --autoplay --frames "$frames" --seed "$((map + 1))" --user-dir "$dir" \
    --autoplay-report "$dir/bot.json" >"$dir/log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$dir/rss" || true
    sleep 0.5
  done
  wait "$pid" || rc=$?
  local played first last
  played="$(sed -n 's/.*"levelsLost":\([0-9]*\).*"levelsWon":\([0-9]*\).*/\1 \2/p' "$dir/bot.json" | awk '{ print $1 + $2 }')"
  read -r first last < <(peaks "$dir/rss")
  printf 'map %s: exit %s, levels played %s, memory peak first quarter %s kB, last quarter %s kB (%s)\n' \
    "$map" "$rc" "${played:-?}" "$first" "$last" "$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.3f", b / a }')"
  grep -q "AUTOPLAY:" "$dir/log" && grep "AUTOPLAY:" "$dir/log" | sed 's/^/  /'
  if [ "$rc" != 0 ] || grep -q "ERROR: AddressSanitizer\|runtime error:" "$dir/log"; then
    grep -m 20 "ERROR: AddressSanitizer\|runtime error:\|#[0-9]" "$dir/log" >&2 || true
    return 1
  fi
  [ "${played:-0}" -ge "$levels" ] || { echo "map $map: the bot finished ${played:-0} levels, fewer than $levels" >&2; return 1; }
  [ "${CHECK_MEMORY:-1}" = 0 ] || awk -v a="$first" -v b="$last" 'BEGIN { exit !(b <= a * 1.05) }' ||
    { echo "map $map: memory grew beyond 5 %" >&2; return 1; }
}

status=0
for map in ${MAPS:-0 1 2 3}; do soak_map "$map" || status=1; done
exit "$status"
