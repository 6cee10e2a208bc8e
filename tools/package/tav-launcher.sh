#!/bin/sh
# tav: starts the exercise program in the folder that holds the class's level files and
# results log.
#
# - Started in a folder that holds TAV1.NBR, it works there, as the program always has.
# - Otherwise, in the class folder named on the first line of /etc/tav/dossier (a
#   technician writes one line there, often a network share mounted on every machine).
# - Otherwise, in the pupil's own folder, $XDG_DATA_HOME/tav, made on the first start with
#   the bundled levels copied in.
#
# TAV_CONFIG_DIR stands for /etc/tav, so that the tests can point it at a folder of theirs.
set -u

here=$(dirname "$(readlink -f "$0")")
program="$here/../lib/tav/tav"
bundled="$here/../share/tav"
config="${TAV_CONFIG_DIR:-/etc/tav}/dossier"

say() { printf 'tav : %s\n' "$*" >&2; }

class_folder() {
  # The first line only, as written; a folder name is never run or expanded.
  [ -r "$config" ] || return 1
  IFS= read -r folder < "$config" || [ -n "${folder:-}" ] || return 1
  [ -n "$folder" ] || return 1
  printf '%s\n' "$folder"
}

pupil_folder() {
  data="${XDG_DATA_HOME:-}"
  case "$data" in /*) ;; *) data="${HOME:?}/.local/share" ;; esac
  folder="$data/tav"
  mkdir -p "$folder" || return 1
  for level in "$bundled"/TAV*.NBR; do
    [ -e "$level" ] || continue
    [ -e "$folder/$(basename "$level")" ] || cp "$level" "$folder/" || return 1
  done
  printf '%s\n' "$folder"
}

if [ ! -e TAV1.NBR ]; then
  if folder=$(class_folder); then
    cd -- "$folder" 2>/dev/null || { say "le dossier de la classe $folder (nommé dans $config) est inaccessible"; exit 1; }
  elif folder=$(pupil_folder); then
    cd -- "$folder" || exit 1
  else
    say "impossible de créer le dossier de l'élève"
    exit 1
  fi
fi
exec "$program" "$@"
