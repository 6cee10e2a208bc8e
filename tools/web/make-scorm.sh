#!/usr/bin/env bash
# The SCORM 1.2 package for a Moodle course (Éléa): build-web/tav-scorm.zip, the exercise
# page with the bundled levels, or with the teacher's own level files named here, each
# checked as `tav-levels check` checks it.
#   tools/web/make-scorm.sh [TAV1.NBR ...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# Names given relative to where the teacher stands.
levels=()
for file in "$@"; do
  case "$file" in
    /*) levels+=("$file") ;;
    *) levels+=("$PWD/$file") ;;
  esac
done
cd "$here"
tools/web/build-site.sh
cmake --build build --target tav-levels >/dev/null
for file in ${levels[@]+"${levels[@]}"}; do
  if ! build/tav-levels check "$file" >/dev/null; then
    build/tav-levels check "$file" >&2 || true
    echo "tav-scorm : $file : niveau refusé, pas de paquet" >&2
    exit 2
  fi
done
exec node tools/web/make-scorm.js build-web/site build-web/tav-scorm.zip ${levels[@]+"${levels[@]}"}
