# Sourced by the benchmarks that time whole runs of the game from exec to exit: sets `root`, `bin`
# (the game of the build named by the script's first argument, default build/), `runs` (RUNS, 9) and
# `work` (a scratch folder removed at exit), and gives the timing helpers below.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bin="$build/app/breachline"
[ -x "$bin" ] || { echo "no $bin: build the game first" >&2; exit 1; }
runs="${RUNS:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# wall_us COMMAND...: the command's wall time in microseconds; its output goes to $work/log.
wall_us() {
  local start end
  start="$(date +%s%N)"
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
  end="$(date +%s%N)"
  echo $(((end - start) / 1000))
}

# median of the numbers (microseconds) on stdin, printed in ms with one decimal.
median() { sort -n | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; printf "%.1f", m / 1000 }'; }
