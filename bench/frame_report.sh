# Sourced by the windowed frame benchmarks: frames_report prints "ms draw_calls" of the run just
# made, from the preloaded frame clock's file ($work/clock) and the game's last --stats line in its
# log ($work/log).
frames_report() {
  local ms calls
  ms="$(awk '/ms_per_frame/ {print $4}' "$work/clock")"
  calls="$(grep -o "[0-9]* draw calls" "$work/log" | tail -1 | cut -d" " -f1 || true)"
  echo "${ms:-?} ${calls:--}"
}
