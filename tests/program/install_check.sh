#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# from another working directory: it must find its pictures, sounds and music
# in the installed data folder, and the desktop files must be in place.
set -euo pipefail
build="$1"
prefix="$(mktemp -d /tmp/pelkin-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.pelkin2.pelkin2
# The program is in bin/, or in games/ for a build configured for /usr.
program=bin/pelkin
if [ -f "$prefix/games/pelkin" ]; then program=games/pelkin; fi
for f in $program share/pelkin2/res/player.png share/pelkin2/res/pelkin3.png share/pelkin2/BGM/field.ogg \
  share/pelkin2/SE/jump.wav share/pelkin2/pelkin2.png share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/icons/hicolor/{64x64,128x128,256x256}/apps/$id.png \
  share/man/man6/pelkin.6.gz share/doc/pelkin2/README.md; do
  if [ ! -f "$prefix/$f" ]; then
    echo "not installed: $f"
    exit 1
  fi
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
fi

cd /
out="$("$prefix/$program" --headless --stage 1-1-0 --frames 40 --screenshot "40:$prefix/shot.png" --verbose 2>&1)"
if ! grep -q "^pelkin: game files: installed beside the program $prefix/share/pelkin2: found res/, using it$" <<<"$out"; then
  echo "the installed program did not use its installed files:"
  echo "$out"
  exit 1
fi
if grep -q "cannot" <<<"$out"; then
  echo "the installed program missed files:"
  echo "$out"
  exit 1
fi
if [ ! -s "$prefix/shot.png" ]; then
  echo "no screenshot from the installed program"
  exit 1
fi
echo "installed and started from /: fine"
