#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds the game and runs it in a window.
# Extra arguments go to the game (see docs/command-line.md), e.g. scripts/play.sh --scene Sandbox
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target breachline
exec ./build/app/breachline "$@"
