#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game from an unrelated
# folder, as a player would after `cmake --install`. Usage: install_test.sh BUILD SOURCE
set -euo pipefail
build="$1"
source="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
app_id=org.wandlight.wandlight

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" --strip >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  fail "cmake --install failed"
}

for f in bin/wandlight share/wandlight/content/scenes/build.json \
         share/wandlight/content/scenes/Start.scene.json \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/wandlight.6 \
         share/doc/wandlight/LICENSE; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -s "$png" ] || fail "missing the ${size} px icon"
  # PNG width and height are the big-endian words at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || fail "the ${size} px icon is $dims"
done
[ -n "$(find "$prefix/share/wandlight/art" -name '*.png' -print -quit)" ] || fail "no baked art"
[ ! -e "$prefix/share/wandlight/content/scenes/Demo.scene.json" ] || fail "development scenes installed"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" >"$tmp/desktop.log" 2>&1 &&
  [ ! -s "$tmp/desktop.log" ] || {
  cat "$tmp/desktop.log" >&2
  fail "desktop-file-validate failed or warned"
}
grep -qx "StartupWMClass=$app_id" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not name the window's class $app_id"
grep -q '^Name\[zh_CN\]=' "$prefix/share/applications/$app_id.desktop" || fail "no Chinese name in the entry"
grep -qx "Exec=$prefix/bin/wandlight" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start $prefix/bin/wandlight"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
# Strict, and not even a pedantic note.
appstreamcli validate --no-net --strict --pedantic "$metainfo" >"$tmp/appstream.log" 2>&1 &&
  ! grep -qE '^[EWIP]: ' "$tmp/appstream.log" || {
  cat "$tmp/appstream.log" >&2
  fail "appstreamcli validate failed or left notes"
}
version="$("$prefix/bin/wandlight" --version | sed 's/^wandlight //')"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
grep -q "<project_license>MIT AND CC-BY-4.0</project_license>" "$metainfo" ||
  fail "the metadata's licence is not that of LICENSE"
grep -q "SPDX-License-Identifier: MIT" "$prefix/share/doc/wandlight/LICENSE" &&
  grep -q "SPDX-License-Identifier: CC-BY-4.0" "$prefix/share/doc/wandlight/LICENSE" ||
  fail "LICENSE does not name the licences of the metadata"

# The manual page reads without a warning and names the version.
man --warnings -l "$prefix/share/man/man6/wandlight.6" >"$tmp/man.txt" 2>"$tmp/man.log" &&
  [ ! -s "$tmp/man.log" ] || {
  cat "$tmp/man.log" >&2
  fail "man -l failed or warned"
}
grep -q "Wandlight $version" "$tmp/man.txt" || fail "the manual page does not name version $version"
# Installed stripped: no debugging sections.
if readelf -S "$prefix/bin/wandlight" | grep '\.debug_' >/dev/null; then fail "the installed executable is not stripped"; fi

# Nothing in the executable's data names the source tree (a sanitizer build's own source
# file names aside).
bash "$(dirname "$0")/source_path_check.sh" "$prefix/bin/wandlight" "$source" ||
  fail "the executable names $source"

# From an unrelated folder, with a home of its own and no content override.
mkdir -p "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
run() { env -u WANDLIGHT_CONTENT -u WANDLIGHT_ART HOME="$tmp/home" XDG_DATA_HOME= "$prefix/bin/wandlight" "$@"; }
run --version | grep -q "^wandlight " || fail "--version"
run --validate || fail "the installed content does not validate"
run --headless --scene Map --seconds 2 --screenshots "$tmp/shots" >"$tmp/run.log" 2>&1 || {
  cat "$tmp/run.log" >&2
  fail "the headless run failed"
}
[ -n "$(find "$tmp/shots" -name '*_Map.png' -size +1k -print -quit)" ] || fail "no screenshot of Map"
[ -e "$tmp/home/.local/share/wandlight/settings.db" ] || fail "no settings store in the home folder"
# The executable alone, away from its share folder, says where it looked.
mkdir -p "$tmp/lonely/bin"
cp "$prefix/bin/wandlight" "$tmp/lonely/bin/"
set +e
env -u WANDLIGHT_CONTENT "$tmp/lonely/bin/wandlight" --headless --seconds 0.1 2>"$tmp/lonely.log"
rc=$?
set -e
[ "$rc" -eq 2 ] && grep -q "no content at '$tmp/lonely/share/wandlight/content'" "$tmp/lonely.log" ||
  fail "a lone executable did not say where it looked for content (exit $rc)"
echo "install test: passed ($prefix)"
