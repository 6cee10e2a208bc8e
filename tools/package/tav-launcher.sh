#!/bin/sh
# tav: starts the exercise program in the folder that holds the class's level files and
# results log.
#
# - Started in a folder that holds TAV1.NBR, it works there, as the program always has.
# - Otherwise, in the class folder named in /etc/tav/dossier: its first line that is not
#   blank nor a comment (#), an absolute path (a technician writes it there, often a
#   network share mounted on every machine).
# - Otherwise, in the pupil's own folder, $XDG_DATA_HOME/tav, made on the first start with
#   the bundled levels copied in.
#
# A pupil starts it from the desktop's menu, where no terminal shows an error output: a
# message is also handed to the program, which shows it in its window and ends.
#
# TAV_CONFIG_DIR stands for /etc/tav, so that the tests can point it at a folder of theirs.
set -u

here=$(dirname "$(readlink -f "$0")")
program="$here/../lib/tav/tav"
bundled="$here/../share/tav"
config="${TAV_CONFIG_DIR:-/etc/tav}/dossier"
cr=$(printf '\r')

fail() {
  printf 'tav : %s\n' "$1" >&2
  TAV_MESSAGE="$1" "$program" </dev/null >/dev/null 2>&1
  exit 1
}

trim() {  # the text without the blanks (spaces, tabs) around it
  text=$1
  while :; do case $text in [[:blank:]]*) text=${text#?} ;; *) break ;; esac; done
  while :; do case $text in *[[:blank:]]) text=${text%?} ;; *) break ;; esac; done
  printf '%s' "$text"
}

class_folder() {
  # The first line that says something, as written; a folder name is never run or
  # expanded. A last line without its line end counts; a Windows line end does not.
  [ -r "$config" ] || return 1
  while IFS= read -r line || [ -n "$line" ]; do
    line=$(trim "${line%"$cr"}")
    case $line in '' | '#'*) continue ;; esac
    printf '%s\n' "$line"
    return 0
  done < "$config"
  return 1
}

pupil_folder() {
  # A relative XDG_DATA_HOME is to be ignored (XDG base directories).
  data="${XDG_DATA_HOME:-}"
  case "$data" in /*) ;; *) data="${HOME:?}/.local/share" ;; esac
  folder="$data/tav"
  mkdir -p -- "$folder" || return 1
  # The pupil's own level files, if any, are theirs: only missing ones are copied in.
  for level in "$bundled"/TAV*.NBR; do
    [ -e "$level" ] || continue
    [ -e "$folder/${level##*/}" ] || cp -- "$level" "$folder/" || return 1
  done
  printf '%s\n' "$folder"
}

if [ ! -e TAV1.NBR ]; then
  if folder=$(class_folder); then
    case $folder in
      /*) ;;
      *) fail "le dossier de la classe « $folder » (nommé dans $config) doit être un chemin complet, commençant par /" ;;
    esac
    cd -- "$folder" 2>/dev/null || fail "le dossier de la classe $folder (nommé dans $config) est inaccessible"
  elif folder=$(pupil_folder); then
    cd -- "$folder" || fail "impossible d'entrer dans le dossier de l'élève $folder"
  else
    fail "impossible de créer le dossier de l'élève"
  fi
fi
exec "$program" "$@"
