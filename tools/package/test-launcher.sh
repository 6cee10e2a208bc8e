#!/usr/bin/env bash
# The launcher's cases, as a pupil meets them: the settings file as a technician may
# write it (no final line end, blanks, a Windows line end, comments, a relative path), a
# class folder that cannot be reached (said in the program's window), the pupil's own
# folder and level files. Run as an ordinary user ("nobody") when started by the superuser,
# so that nothing depends on the superuser's rights.
#
#   tools/package/test-launcher.sh --build BUILD_FOLDER   (the source tree's launcher)
#   tools/package/test-launcher.sh --root UNPACKED_PACKAGE
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
passed=0
failed=0

case ${1:-} in
  --build)
    build=$(cd "$2" && pwd)
    root="$work/root"
    mkdir -p "$root/usr/bin" "$root/usr/lib/tav" "$root/usr/share/tav"
    cp "$top/tools/package/tav-launcher.sh" "$root/usr/bin/tav"
    cp "$build/tav" "$root/usr/lib/tav/tav"
    chmod 0755 "$root/usr/bin/tav" "$root/usr/lib/tav/tav"
    cp "$build"/levels/TAV*.NBR "$root/usr/share/tav/"
    chmod -R a+rX "$root"
    ;;
  --root) root=$(cd "$2" && pwd) ;;
  *) echo "usage: $0 --build BUILD_FOLDER | --root UNPACKED_PACKAGE" >&2; exit 2 ;;
esac
launcher="$root/usr/bin/tav"

as_pupil() {  # the command as an ordinary user when this is the superuser
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
pupil_owns() { if [ "$(id -u)" = 0 ]; then chown -R nobody:nogroup "$@"; fi; }

. "$top/tools/package/check.sh"

# The title, a name, level 1, one placement, then Quit confirmed; or the OK of a message.
printf '%s\n' 'click 485 370' 'type ELEVE' 'key Enter' 'click 88 38' 'click 428 72' 'click 162 276' \
  'click 340 245' 'click 20 14' 'click 277 235' 'click 320 377' > "$work/run.txt"
printf '%s\n' 'shot message' 'click 320 267' > "$work/message.txt"
chmod 0644 "$work/run.txt" "$work/message.txt"

fresh() {  # a new case: its home, a folder to start in and a settings folder, all the pupil's
  case_dir=$(mktemp -d "$work/case.XXXXXX")
  chmod 0755 "$case_dir"
  home="$case_dir/home" cwd="$case_dir/cwd" etc="$case_dir/etc" class="$case_dir/classe de 4e"
  mkdir -p "$home" "$cwd" "$etc" "$class"
  cp "$root"/usr/share/tav/TAV*.NBR "$class/"
  pupil_owns "$case_dir"
}

launch() {  # launch SCRIPT [VAR=VALUE...]: the launcher started in $cwd as the pupil
  local script=$1
  shift
  (cd "$cwd" && as_pupil env -i PATH=/usr/bin:/bin HOME="$home" TAV_CONFIG_DIR="$etc" TAV_SCRIPT="$script" \
     TAV_SHOTS="$case_dir" "$@" "$launcher" >"$case_dir/out" 2>"$case_dir/err")
}

played_in() {  # the run's whole block is in FOLDER's log
  grep -q 'ELEVE' "$1/TAV.BIL" 2>/dev/null && grep -q 'SCORE' "$1/TAV.BIL" ||
    { echo "no whole run in $1"; cat "$case_dir/err"; return 1; }
}

# shellcheck disable=SC2059  # each case is a format around the folder's name
settings() { printf "$1" "$class" > "$etc/dossier"; }

# Each settings file must lead to the class folder, whose name holds blanks.
settings_case() {
  fresh
  settings "$1"
  launch "$work/run.txt" || { echo "exit $?: $(cat "$case_dir/err")"; return 1; }
  played_in "$class" && [ ! -e "$home/.local" ]
}

told() {  # told TEXT: refused with TEXT on the error output and the program's box shown
  local code=$1 text=$2
  [ "$code" = 1 ] || { echo "exit $code"; return 1; }
  grep -q -- "$text" "$case_dir/err" || { echo "error output: $(cat "$case_dir/err")"; return 1; }
  [ -s "$case_dir/message.png" ] || { echo "no message in the program's window"; return 1; }
}

unreachable_class_folder_is_said_in_the_window() {
  fresh
  settings '%s/pas monte\n'
  launch "$work/message.txt"
  told $? "inaccessible" || return 1
  [ -z "${TAV_LAUNCHER_SHOT:-}" ] || cp "$case_dir/message.png" "$TAV_LAUNCHER_SHOT"
}

relative_folder_is_refused() {
  fresh
  mkdir -p "$cwd/classe"
  cp "$root"/usr/share/tav/TAV*.NBR "$cwd/classe/"
  pupil_owns "$cwd"
  printf 'classe\n' > "$etc/dossier"
  launch "$work/message.txt"
  told $? 'chemin complet' && [ ! -e "$cwd/classe/TAV.BIL" ]
}

dash_folder_is_no_option() {
  fresh
  mkdir -p "$cwd/-P"
  cp "$root"/usr/share/tav/TAV*.NBR "$cwd/-P/"
  pupil_owns "$cwd"
  printf -- '-P\n' > "$etc/dossier"
  launch "$work/message.txt"
  told $? 'chemin complet' && [ ! -e "$cwd/-P/TAV.BIL" ]
}

only_comments_means_the_pupils_folder() {
  fresh
  cp "$top/tools/package/dossier" "$etc/dossier"
  launch "$work/run.txt" || { echo "exit $?: $(cat "$case_dir/err")"; return 1; }
  played_in "$home/.local/share/tav" && [ ! -e "$class/TAV.BIL" ]
}

pupils_own_levels_are_kept() {
  fresh
  mkdir -p "$home/.local/share/tav"
  cp "$root/usr/share/tav/TAV2.NBR" "$home/.local/share/tav/TAV1.NBR"  # a level of the pupil's own
  pupil_owns "$home"
  launch "$work/run.txt" || { echo "exit $?: $(cat "$case_dir/err")"; return 1; }
  cmp "$home/.local/share/tav/TAV1.NBR" "$root/usr/share/tav/TAV2.NBR" || { echo "the pupil's TAV1.NBR was replaced"; return 1; }
  cmp "$home/.local/share/tav/TAV3.NBR" "$root/usr/share/tav/TAV3.NBR" || { echo "a missing level was not copied"; return 1; }
  launch "$work/run.txt" || return 1
  cmp "$home/.local/share/tav/TAV1.NBR" "$root/usr/share/tav/TAV2.NBR"
}

relative_xdg_data_home_is_ignored() {
  fresh
  launch "$work/run.txt" XDG_DATA_HOME=relatif || { echo "exit $?: $(cat "$case_dir/err")"; return 1; }
  [ ! -e "$cwd/relatif" ] || { echo "a folder was made where the program started"; return 1; }
  played_in "$home/.local/share/tav"
}

absolute_xdg_data_home_is_used() {
  fresh
  launch "$work/run.txt" XDG_DATA_HOME="$home/donnees" || { echo "exit $?: $(cat "$case_dir/err")"; return 1; }
  played_in "$home/donnees/tav"
}

check "settings without a final line end" settings_case '%s'
check "settings with a Windows line end" settings_case '%s\r\n'
check "blanks around the folder's name, kept within it" settings_case '  \t%s \t\n'
check "blank lines and comments before the folder's name" settings_case '\n# la classe :\n   \n%s\nautre\n'
check "only comments (the shipped settings): the pupil's own folder" only_comments_means_the_pupils_folder
check "an unreachable class folder is said in the program's window" unreachable_class_folder_is_said_in_the_window
check "a relative class folder is refused" relative_folder_is_refused
check "a class folder named -P is no option" dash_folder_is_no_option
check "the pupil's own level files are kept" pupils_own_levels_are_kept
check "a relative XDG_DATA_HOME is ignored" relative_xdg_data_home_is_ignored
check "an absolute XDG_DATA_HOME is used" absolute_xdg_data_home_is_used

echo "launcher: $passed passed, $failed failed"
[ "$failed" = 0 ]
