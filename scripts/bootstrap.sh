#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev libopenal-dev libopenal-data
  libstb-dev nlohmann-json3-dev libspdlog-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libgles2 libegl-mesa0 fonts-dejavu-core
  glslang-tools libxml2-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
