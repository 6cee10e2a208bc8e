#!/usr/bin/env bash
# Tests the Debian package as a technician and a pupil meet it: built, unpacked, its files
# where they belong, its menu entry, manual pages and lintian clean; the installed launcher
# run headless in a pupil's fresh home and with a class folder; and, as root, installed
# and removed for real, leaving nothing behind.
#
#   tools/package/test-package.sh [BUILD_FOLDER]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"  # the launcher's cases run as an ordinary user
passed=0
failed=0

. "$top/tools/package/check.sh"

deb=$("$top/tools/package/make-deb.sh" "$build") || { echo "FAIL the package cannot be made"; echo "package: 0 passed, 1 failed"; exit 1; }
root="$work/root"
dpkg -x "$deb" "$root"

expected_files() {
  cat <<LIST
usr/bin/tav
usr/lib/tav/tav
usr/bin/tav-levels
usr/bin/tav-bilan
usr/share/tav/TAV1.NBR
usr/share/tav/TAV2.NBR
usr/share/tav/TAV3.NBR
usr/share/tav/TAV4.NBR
usr/share/applications/tav.desktop
usr/share/man/fr/man1/tav.1.gz
usr/share/man/fr/man1/tav-levels.1.gz
usr/share/man/fr/man1/tav-bilan.1.gz
usr/share/man/man1/tav.1.gz
usr/share/man/man1/tav-levels.1.gz
usr/share/man/man1/tav-bilan.1.gz
usr/share/doc/tav/copyright
usr/share/doc/tav/changelog.gz
etc/tav/dossier
LIST
  for size in 16 22 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/tav.png"; done
  [ -z "${TAV_EXPECT_WEB:-}" ] || printf '%s\n' usr/share/tav/web/index.html usr/share/tav/web/tav.js usr/share/tav/web/tav.wasm
}

files_in_place() {
  local f missing=0
  while read -r f; do
    [ -f "$root/$f" ] || { echo "missing: /$f"; missing=1; }
  done < <(expected_files)
  return $missing
}

icons_have_their_size() {
  local size
  for size in 16 22 24 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/tav.png" | grep -q "PNG image data, $size x $size" || return 1
  done
}

lintian_has_no_error() {
  local report
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1)
  printf '%s\n' "$report"
  # French pages alone would be warned of: the same pages are the default ones too.
  ! printf '%s\n' "$report" | grep -q -E '^E:|no-english-manual-page'

}

manual_pages_render() {
  local page text
  for page in "$root"/usr/share/man/fr/man1/*.1.gz "$root"/usr/share/man/man1/*.1.gz; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null) || return 1
    [ -z "$text" ] || { echo "$page: $text"; return 1; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NOM' || { echo "$page: no NOM section"; return 1; }
  done
}

# One run: the title, a name, level 1, one right placement, then Quit confirmed.
run_script() {
  printf '%s\n' 'click 485 370' 'type ELEVE' 'key Enter' 'click 88 38' 'click 428 72' 'click 162 276' \
    'click 340 245' 'click 20 14' 'click 277 235' 'click 320 377' > "$work/run.txt"
  echo "$work/run.txt"
}

launch() {  # launch FOLDER HOME CONFIG_DIR: the installed launcher, started in FOLDER
  (cd "$1" && env -i PATH=/usr/bin:/bin HOME="$2" TAV_CONFIG_DIR="$3" TAV_SCRIPT="$(run_script)" \
     TAV_SHOTS="$work" "$root/usr/bin/tav" >/dev/null 2>"$work/launch.err")
  local code=$?
  [ "$code" = 3 ] || [ "$code" = 0 ] || { echo "exit $code: $(cat "$work/launch.err")"; return 1; }
}

log_has_the_run() {
  grep -q 'ELEVE' "$1" && grep -q 'SCORE' "$1" || { echo "no whole run in $1"; return 1; }
}

pupil_folder_made_on_first_start() {
  local home="$work/home1" cwd="$work/elsewhere1"
  mkdir -p "$home" "$cwd"
  launch "$cwd" "$home" "$work/no-etc" || return 1
  cmp "$home/.local/share/tav/TAV1.NBR" "$root/usr/share/tav/TAV1.NBR" || return 1
  [ -f "$home/.local/share/tav/TAV4.NBR" ] || return 1
  log_has_the_run "$home/.local/share/tav/TAV.BIL" || return 1
  [ ! -e "$cwd/TAV.BIL" ]
}

class_folder_named_in_etc() {
  local home="$work/home2" cwd="$work/elsewhere2" etc="$work/etc-tav" class="$work/classe de 4e"
  mkdir -p "$home" "$cwd" "$etc" "$class"
  cp "$root"/usr/share/tav/TAV*.NBR "$class/"
  printf '%s\n' "$class" > "$etc/dossier"
  launch "$cwd" "$home" "$etc" || return 1
  log_has_the_run "$class/TAV.BIL" || return 1
  [ ! -e "$home/.local" ] || { echo "the pupil's folder was made too"; return 1; }
}

folder_with_levels_is_kept() {
  local home="$work/home3" own="$work/own" etc="$work/etc-tav3"
  mkdir -p "$home" "$own" "$etc"
  cp "$root"/usr/share/tav/TAV*.NBR "$own/"
  printf '%s\n' "$work/not-this-one" > "$etc/dossier"
  launch "$own" "$home" "$etc" || return 1
  log_has_the_run "$own/TAV.BIL"
}

unreachable_class_folder_is_said() {
  local home="$work/home4" cwd="$work/elsewhere4" etc="$work/etc-tav4"
  mkdir -p "$home" "$cwd" "$etc"
  printf '%s\n' "$work/share not mounted" > "$etc/dossier"
  ! launch "$cwd" "$home" "$etc" && grep -q 'inaccessible' "$work/launch.err"
}

settings_are_a_conffile_of_comments() {
  dpkg-deb -I "$deb" conffiles | grep -qx '/etc/tav/dossier' || { echo "not a conffile"; return 1; }
  ! grep -v '^[[:space:]]*#' "$root/etc/tav/dossier" | grep -q '[^[:space:]]' || { echo "a line that is no comment"; return 1; }
}

installed_and_removed_for_real() {
  if [ "$(id -u)" != 0 ]; then echo "skipped: not root"; return 0; fi
  if dpkg-query -W -f='${Status}' tav 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: a tav package is installed on this machine already"
    return 0
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || return 1
  local listed
  listed=$(dpkg -L tav) || return 1
  [ -x /usr/bin/tav ] && [ -f /usr/share/tav/TAV1.NBR ] && [ -f /etc/tav/dossier ] || return 1
  echo /srv/tav/4e >> /etc/tav/dossier  # the technician's line, as the README says
  # `man tav` answers in the machine's own locale too, not only in a French one.
  LC_ALL=C MANWIDTH=80 man tav 2>/dev/null | grep -q '^NOM' || { echo "man tav: no page in the C locale"; return 1; }
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tav >/dev/null || return 1
  local left=0 f
  while read -r f; do
    [ -d "$f" ] && continue
    [ "$f" = /etc/tav/dossier ] && continue
    [ -e "$f" ] && { echo "left behind: $f"; left=1; }
  done <<< "$listed"
  [ ! -d /usr/share/tav ] && [ ! -d /usr/lib/tav ] && [ "$left" = 0 ] || return 1
  grep -qx /srv/tav/4e /etc/tav/dossier || { echo "remove did not keep the technician's settings"; return 1; }
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tav >/dev/null || return 1
  [ ! -e /etc/tav/dossier ] && [ ! -d /etc/tav ] || { echo "purge left /etc/tav"; return 1; }
}

check "the package's files are where they belong" files_in_place
check "icons at their sizes" icons_have_their_size
check "the menu entry is valid" desktop-file-validate "$root/usr/share/applications/tav.desktop"
check "lintian reports no error" lintian_has_no_error
check "the manual pages render" manual_pages_render
check "a pupil's folder is made on the first start" pupil_folder_made_on_first_start
check "the class folder named in the settings gets the results" class_folder_named_in_etc
check "a folder that holds the levels is worked in" folder_with_levels_is_kept
check "an unreachable class folder is said" unreachable_class_folder_is_said
check "the class folder's settings are a conffile of comments" settings_are_a_conffile_of_comments
check "installed, removed and purged for real" installed_and_removed_for_real
echo "== the packaged launcher's cases"
"$top/tools/package/test-launcher.sh" --root "$root" || failed=$((failed + 1))

echo "package: $passed passed, $failed failed"
[ "$failed" = 0 ]
