#!/bin/sh
# Installs a build into a staging prefix and checks what it puts there as a desktop reads it:
# the programs, the desktop entry, the AppStream metadata, the icons and the font's licence.
#   check-install.sh CMAKE BUILD_DIR STAGING_DIR
# Exit 77 (skipped) when a validator is missing.
set -eu
cmake=$1
build=$2
stage=$3
id=io.github.zemplor.Zemplor

fail() {
  echo "check-install: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-install: $tool is not installed" >&2
    exit 77
  fi
done

rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage" >/dev/null || fail "cmake --install failed"

for program in zemplor zemplor-shot; do
  [ -x "$stage/bin/$program" ] || fail "bin/$program is missing or not executable"
done
desktop=$stage/share/applications/$id.desktop
metainfo=$stage/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "share/applications/$id.desktop is missing"
[ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml is missing"
[ -f "$stage/share/doc/zemplor/helvB12-75dpi.LICENSE" ] || fail "the font's licence is missing"

# Each icon is a PNG of the size its directory names (width and height: bytes 16 to 23).
for size in 16 32 48 64 128 256; do
  icon=$stage/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "icon ${size}x${size} is missing"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' \n' ' ')
  expected=$(printf ' 0 0 %d %d 0 0 %d %d ' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
  [ "$dims" = "$expected" ] || fail "icon ${size}x${size} is not ${size} x ${size} pixels:$dims"
done

# The entry starts the installed program by the name the metadata gives, with the installed icon.
grep -qx "Exec=zemplor" "$desktop" || fail "the desktop entry does not start zemplor"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
grep -q "<binary>zemplor</binary>" "$metainfo" || fail "the metadata does not provide the binary zemplor"

# Each action opens a current built-in game, by an id the installed program knows.
actions=$(sed -n 's/^Actions=//p' "$desktop" | tr ';' ' ')
[ -n "$actions" ] || fail "the desktop entry offers no games as actions"
games=$(ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$stage/no-config "$stage/bin/zemplor" --list-games | cut -d' ' -f1)
for action in $actions; do
  game=$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=zemplor --game //p" "$desktop")
  [ -n "$game" ] || fail "the action $action does not start zemplor --game ID"
  echo "$games" | grep -qx "$game" || fail "the action $action opens '$game', a game zemplor --list-games does not know"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate found errors"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found errors"
echo "check-install: $stage holds a valid installation"
