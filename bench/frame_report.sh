# Sourced by the windowed frame benchmarks: frames_report prints "ms draw_calls" of the run just
# made, from the preloaded frame clock's file ($work/clock) and the game's last --stats line in its
# log ($work/log); uncapped_flag BIN prints the flags that lift the frame cap where BIN has one, so
# frame times are the work of a frame and not the pacer's wait.
uncapped_flag() {
  if "$1" --help | grep -q -- '--fps'; then echo "--fps 0"; fi
}

frames_report() {
  local ms calls
  ms="$(awk '/ms_per_frame/ {print $4}' "$work/clock")"
  calls="$(grep -o "[0-9]* draw calls" "$work/log" | tail -1 | cut -d" " -f1 || true)"
  echo "${ms:-?} ${calls:--}"
}
