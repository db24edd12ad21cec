#!/usr/bin/env bash
# Installs what Velmora needs to build, test and play on Debian. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libbullet-dev libcli11-dev
  clang-format clang-tidy
  xdg-utils
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libepoxy-dev libglm-dev libpng-dev xvfb xauth libgl1-mesa-dri mesa-utils
  libsdl2-image-dev
  libsdl2-mixer-dev
  hyperfine jq time
  clang libclang-rt-14-dev
  file dpkg-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
