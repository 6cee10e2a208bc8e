#!/usr/bin/env bash
# Makes the Debian package tav_VERSION_ARCH.deb in the build folder from what
# `cmake --install` puts there: the package's dependencies come from the shared libraries
# its programs link (dpkg-shlibdeps), not from a list kept by hand.
#
#   tools/package/make-deb.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
stage="$build/deb-root"
umask 022

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$build/tav_${version}_${arch}.deb"

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

# Debian's way: manual pages and changelogs compressed, without a time stamp.
find "$stage/usr/share/man" -type f -name '*.1' -exec gzip -9n {} +
doc="$stage/usr/share/doc/tav"
{
  printf 'tav (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Paquet des postes de la classe : programme, outils, niveaux, site web.\n\n'
  printf ' -- TAV maintainers <maintainers@tav.invalid>  %s\n' "$(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n > "$doc/changelog.gz"

binaries=$(find "$stage/usr/bin" "$stage/usr/lib/tav" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print)
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
printf 'Source: tav\n\nPackage: tav\nArchitecture: any\n' > "$shlibs/debian/control"
# shellcheck disable=SC2086
depends=$(cd "$shlibs" && dpkg-shlibdeps -O $(printf -- '-e%s ' $binaries) 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: tav
Version: $version
Architecture: $arch
Maintainer: TAV maintainers <maintainers@tav.invalid>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: education
Priority: optional
Description: reconnaissance des six vues d'un objet en dessin technique
 TAV apprend aux élèves de dessin technique à reconnaître les six vues
 d'un objet et à placer chacune autour de la vue de face, selon la
 disposition européenne. Quatre niveaux, un score, des pages d'aide et un
 bilan pour le professeur.
 .
 Le paquet contient aussi tav-levels, qui fait des niveaux à partir des
 modèles STL de la classe, tav-bilan, qui lit les bilans d'une classe, et
 la même application pour un navigateur, sous /usr/share/tav/web.
CONTROL
# The class folder's settings are the technician's: kept by apt-get remove, gone at purge.
(cd "$stage" && find etc -type f -printf '/%p\n' | sort) > "$stage/DEBIAN/conffiles"
(cd "$stage" && find usr -type f -printf '%P\n' | sort | sed 's|^|usr/|' | xargs -d '\n' md5sum) > "$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums" "$stage/DEBIAN/conffiles"

dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
