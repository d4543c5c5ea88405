#!/usr/bin/env bash
# Runs the blob shadow benchmark on Mesa's software GL, under Xvfb when no display is set.
# Usage: bench/blob_shadows.sh [build-dir] [benchmark flags...]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
shift || true
bin="$build/bench/bench_blob_shadows"
[ -x "$bin" ] || { echo "no $bin: build the target bench_blob_shadows first" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1
if [ -n "${DISPLAY:-}" ]; then exec "$bin" "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "$@"
