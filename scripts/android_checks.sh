#!/usr/bin/env bash
# The Android packaging's checks that need no SDK or NDK, as one CI step: installs their two Debian
# tools when missing (glslang-tools: glslangValidator; libxml2-utils: xmllint), checks the project's
# files, then runs the packaging tests of an existing build with the tools required (a missing tool
# fails them instead of skipping them).
#   scripts/android_checks.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

missing=()
for p in glslang-tools libxml2-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "android_checks: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

bash scripts/android_check_project.sh
BREACHLINE_REQUIRE_PACKAGING_TOOLS=1 ctest --test-dir "$build" --output-on-failure -R '^Packaging'
