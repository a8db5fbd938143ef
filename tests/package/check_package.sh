#!/usr/bin/env bash
# Makes the .deb from a build tree, unpacks it into a scratch root and checks what a user's
# system would get: the files, the dependencies, the desktop entry, the AppStream metadata, no
# installation file (and so no shared key), and a program that answers --version without a window.
#   check_package.sh <build dir> <project version>
set -euo pipefail
build_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$scratch/out" >/dev/null)
debs=("$scratch"/out/kinelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kinelo_*.deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libmpv2 libqt6quick6 libqt6network6 libssl3 qml6-module-qtquick-controls \
              qml6-module-qtquick-layouts qml6-module-qt5compat-graphicaleffects; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
app_id=org.kinelo.Kinelo
for file in usr/bin/kinelo usr/bin/kinelo-tool \
            usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/doc/kinelo/kinelo-install.ini.example; do
  [ -s "$root/$file" ] || fail "missing $file"
done

# Each icon is a PNG of the size its folder names (width and height are in the IHDR chunk).
for size in 16 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -s "$icon" ] || fail "missing the ${size}px icon"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x${height}"
done

if find "$root" -name kinelo-install.ini | grep -q .; then
  fail "the package ships an installation file"
fi
grep -Eq '^shared_key=$' "$root/usr/share/doc/kinelo/kinelo-install.ini.example" ||
  fail "the example installation file must leave the shared key empty"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --strict --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata does not name release $version"

# No display and no platform chosen: a window could not open, so an answer proves none was tried.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kinelo" --version)
[ "$answer" = "kinelo $version" ] || fail "kinelo --version said: $answer"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kinelo" --help | grep -q '^Usage: kinelo' ||
  fail "kinelo --help gave no usage"
"$root/usr/bin/kinelo-tool" --help | grep -q '^Usage:' || fail "kinelo-tool --help gave no usage"
echo "package $(basename "$deb") checked"
