#!/usr/bin/env bash
# Builds zlib and libxlsxwriter for WebAssembly from Debian's own source packages, for the
# teacher page's module, which then writes the workbook of `tav-bilan --xlsx` in the page.
#   tools/web/xlsx-libs.sh WEB_BUILD_FOLDER
# gives WEB_BUILD_FOLDER/xlsx/prefix/{include,lib}. Emscripten's ports would be downloaded
# at build time; Debian's sources are fetched once, through apt with a state of its own
# (the machine's apt sources are left alone), and kept in WEB_BUILD_FOLDER/xlsx/sources.
# apt checks them against the archive's signed index, dpkg-source against their .dsc.
# Without them (no network, no apt) it says so and stops with 0: the site builds without
# the workbook, and the page leaves it to the command.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 WEB_BUILD_FOLDER" >&2; exit 2; }
mkdir -p "$1"
top=$(cd "$1" && pwd)/xlsx
sources=$top/sources
prefix=$top/prefix
zlib_version=1.2.13.dfsg
xlsx_version=1.1.4
zlib_dsc=zlib_$zlib_version-1.dsc
xlsx_dsc=libxlsxwriter_$xlsx_version-2.dsc

if [ -f "$prefix/lib/libxlsxwriter.a" ] && [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/done" ]; then exit 0; fi

without() {
  echo "xlsx-libs: $1; the site is built without the workbook (tav-bilan --xlsx makes it)" >&2
  exit 0
}

mkdir -p "$sources/apt/lists/partial"
if [ ! -f "$sources/$zlib_dsc" ] || [ ! -f "$sources/$xlsx_dsc" ]; then
  command -v apt-get >/dev/null || without "no apt-get to fetch Debian's sources"
  cat > "$sources/apt/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$sources/apt"
       -o "Dir::State::Lists=$sources/apt/lists" -o Dir::Cache="$sources/apt/cache")
  mkdir -p "$sources/apt/cache"
  "${apt[@]}" update >"$sources/apt/update.log" 2>&1 || without "Debian's source index cannot be fetched (offline?)"
  # Only these versions: the page's workbook is then the one the command writes with
  # Debian's packages of the same versions.
  (cd "$sources" && "${apt[@]}" source --download-only "zlib=1:$zlib_version-1" "libxlsxwriter=$xlsx_version-2") \
    >"$sources/apt/source.log" 2>&1 || without "Debian's sources of zlib and libxlsxwriter cannot be fetched"
fi
command -v dpkg-source >/dev/null || without "dpkg-source (dpkg-dev) is missing"
command -v emcc >/dev/null || without "emcc is missing"

rm -rf "$top/src" "$prefix"
mkdir -p "$top/src" "$prefix/include" "$prefix/lib"
(cd "$top/src" && dpkg-source -x "$sources/$zlib_dsc" zlib && dpkg-source -x "$sources/$xlsx_dsc" libxlsxwriter) \
  >"$top/unpack.log" 2>&1 || without "the sources do not match their .dsc (see $top/unpack.log)"

# zlib: its own CMake file wants the Windows resources the Debian tarball leaves out, so
# the library's sources are compiled as its Makefile lists them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
zsrc=$top/src/zlib
rm -rf "$top/build-zlib"
mkdir -p "$top/build-zlib"
objects=()
for name in adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr gzclose gzlib gzread gzwrite; do
  emcc -O2 -DHAVE_UNISTD_H -I"$zsrc" -c "$zsrc/$name.c" -o "$top/build-zlib/$name.o"
  objects+=("$top/build-zlib/$name.o")
done
emar rcs "$prefix/lib/libz.a" "${objects[@]}"
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"

# libxlsxwriter with its own minizip and MD5 (Debian links the system's minizip and
# OpenSSL, which the browser does not have); the rest as Debian builds it.
emcmake cmake -S "$top/src/libxlsxwriter" -B "$top/build-xlsxwriter" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
  -DUSE_SYSTEM_MINIZIP=OFF >"$top/xlsxwriter-configure.log" 2>&1
cmake --build "$top/build-xlsxwriter" -j "${TAV_JOBS:-6}" >"$top/xlsxwriter-build.log" 2>&1
cmake --install "$top/build-xlsxwriter" >>"$top/xlsxwriter-build.log" 2>&1
[ -f "$prefix/lib/libxlsxwriter.a" ] || { echo "xlsx-libs: libxlsxwriter.a was not installed" >&2; exit 1; }
# Their notices go with the module that holds them (site.cmake puts this beside it).
{
  echo "prof.wasm holds libxlsxwriter $xlsx_version and zlib $zlib_version, built from Debian's sources."
  echo; echo "== libxlsxwriter =="; cat "$top/src/libxlsxwriter/License.txt"
  echo; echo "== zlib =="; sed -n '/^Copyright notice:/,$p' "$zsrc/README"
} >"$prefix/LICENCES.txt"
touch "$prefix/done"
