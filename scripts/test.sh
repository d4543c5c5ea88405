#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds everything and runs the whole test suite.
#   BUILD_DIR=dir   build folder (default: build)
#   SANITIZE=1      build with AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

build=${BUILD_DIR:-build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREACHLINE_TESTS=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
  args+=(-DBREACHLINE_SANITIZE=ON -DBREACHLINE_BENCH=OFF)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
cmake -S . -B "$build" "${args[@]}"
cmake --build "$build" -j"$(nproc)"

# Window tests need an X server: give them a virtual one when there is no display.
run=(ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  "${run[@]}"
fi
