#!/usr/bin/env bash
# Builds the web page into build-web/site/: the page, tav.js, tav.wasm, the icon and the
# bundled levels (made by the native build, which this builds first), and the teacher's
# page with its workbook when Debian's sources of libxlsxwriter can be had.
#   tools/web/build-site.sh [extra cmake options for the web build]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target levels
# Debian's Emscripten finds its JavaScript tools (acorn) there when the node on the path
# is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# zlib and libxlsxwriter for the teacher page's workbook, from Debian's sources (once).
TAV_JOBS=$jobs tools/web/xlsx-libs.sh build-web
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAV_LEVELS_DIR="$here/build/levels" "$@" >/dev/null
cmake --build build-web -j "$jobs"
