#!/usr/bin/env bash
# The Android packaging's checks that need no SDK or NDK, as one CI step: makes sure their two Debian
# tools are there (glslang-tools: glslangValidator; libxml2-utils: xmllint, both on the bootstrap's
# list), checks the project's files, then runs the packaging tests of an existing build with the
# tools required (a missing tool fails them instead of skipping them).
#   scripts/android_checks.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

bash scripts/bootstrap.sh  # glslang-tools and libxml2-utils are on its list

bash scripts/android_check_project.sh
BREACHLINE_REQUIRE_PACKAGING_TOOLS=1 ctest --test-dir "$build" --output-on-failure -R '^Packaging'
