# Sourced by ./run and ./test: installs the Debian packages the build and the tests need.
# As root it installs what is missing; otherwise it names the apt-get line to run.

# libxlsxwriter: tav-bilan's workbook (--xlsx).
TAV_RUN_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libxext-dev libxrender-dev libpng-dev libgtest-dev libbenchmark-dev libxlsxwriter-dev"
# The web page: Emscripten builds it, gzip and brotli compress its files for the servers that
# send them so, Python serves it, Chromium and Firefox (driven by a node script) play it in
# the tests.
TAV_WEB_PACKAGES="emscripten gzip brotli python3 chromium firefox-esr nodejs"
# The SCORM package for a Moodle course: the page, zipped by a Node script.
TAV_SCORM_PACKAGES="emscripten gzip brotli nodejs"
# The Debian package, web page included, is made with dpkg's own tools and checked as
# Debian checks packages.
TAV_PACKAGE_PACKAGES="$TAV_RUN_PACKAGES emscripten gzip brotli dpkg-dev file"
# LibreOffice Calc reads tav-bilan's CSV file and workbook back, as a teacher opens them;
# xmllint checks the SCORM package's manifest against its schemas.
TAV_TEST_PACKAGES="$TAV_PACKAGE_PACKAGES clang libclang-rt-14-dev xvfb xauth xdotool libxtst-dev $TAV_WEB_PACKAGES lintian desktop-file-utils man-db libxml2-utils libreoffice-calc"
# Only tools/measure/figures.sh: a window manager, to take the figures with one too.
TAV_MEASURE_PACKAGES="$TAV_TEST_PACKAGES openbox x11-utils"

tav_missing_packages() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  printf '%s' "$missing"
}

tav_ensure_packages() {
  local missing
  missing=$(tav_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get install$missing"
    return 1
  fi
}
