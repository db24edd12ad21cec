#!/usr/bin/env bash
# Sets up, builds and plays Velmora: in a window when there is a display, else in the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default -G Ninja >/dev/null
cmake --build --preset default -j "${VELMORA_JOBS:-$(nproc)}" --target velmora
exec build/default/app/velmora play "$@"
