#!/usr/bin/env bash
# Sets up, builds and runs every test in the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${VELMORA_JOBS:-$(nproc)}
cmake --preset default -G Ninja
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
