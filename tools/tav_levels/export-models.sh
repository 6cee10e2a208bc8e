#!/usr/bin/env bash
# Re-exports the STL model beside every OpenSCAD source of the bundled levels.
# Needed only after a change to a model; the build reads the committed STL files.
# OpenSCAD comes from Debian's package "openscad".
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v openscad >/dev/null; then
  echo "openscad est introuvable : apt-get install openscad" >&2
  exit 1
fi
status=0
for source in "$here"/data/level*/*.scad; do
  model="${source%.scad}.stl"
  if openscad -q -o "$model.tmp.stl" "$source"; then
    mv "$model.tmp.stl" "$model"
    echo "${source#"$here"/} -> ${model#"$here"/}"
  else
    rm -f "$model.tmp.stl"
    echo "échec : ${source#"$here"/}" >&2
    status=1
  fi
done
exit "$status"
