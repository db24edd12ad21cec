#!/usr/bin/env bash
# Builds the Debian package of the default build (bash scripts/test.sh, or cmake --build --preset
# default, first): build/package/velmora_VERSION_ARCH.deb. Nothing is compiled again: CPack lays
# out what `cmake --install` would, under /usr, and dpkg-shlibdeps names the libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/default/CPackConfig.cmake ]; then
  echo "package: no default build yet (bash scripts/test.sh builds it)" >&2
  exit 1
fi
cmake --build --preset default -j "${VELMORA_JOBS:-$(nproc)}" --target velmora
rm -f build/package/velmora_*.deb
cpack --config build/default/CPackConfig.cmake -G DEB -B build/package
ls build/package/velmora_*.deb
