#!/usr/bin/env bash
# Builds the Debian package as a distribution would (prefix /usr, Debian's
# hardening flags), unpacks it into a temporary root and starts the unpacked
# program from another folder: it must find its files beside itself and play
# a committed replay with every expectation met. The package's desktop entry,
# AppStream metadata and manual page must pass their checkers, and lintian
# must find no error and no warning in it.
#
#   tests/package_check.sh [BUILD_FOLDER]     (default: build-deb in the project)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-deb}"
id=io.github.pelkin2.pelkin2

for tool in cmake cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags appstreamcli appstream-util desktop-file-validate \
  groff lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "package check: '$tool' is missing (tools/setup.sh installs it)"
    exit 1
  fi
done

# The flags Debian builds its packages with; -ffile-prefix-map keeps the build
# folder's path out of the program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cd "$src"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/pelkin2_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/pelkin2_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package check: cpack made no single pelkin2 package in $build"
  exit 1
fi
deb="${debs[0]}"
version="$(dpkg-deb -f "$deb" Version)"
fail() {
  echo "package check: $*"
  exit 1
}

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16; do
  grep -q "$lib" <<<"$depends" || fail "Depends has no $lib: $depends"
done
# The font is compiled into the program (the font atlas): needed to build the
# package, not to run it.
if grep -q "fonts-ipafont" <<<"$depends"; then fail "Depends names the font, which is never opened: $depends"; fi

root="$(mktemp -d /tmp/pelkin-deb-XXXXXX)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/games/pelkin usr/share/pelkin2/res/player.png usr/share/pelkin2/BGM/field.ogg \
  usr/share/pelkin2/SE/jump.wav usr/share/pelkin2/pelkin2.png usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/{64x64,128x128,256x256}/apps/$id.png \
  usr/share/man/man6/pelkin.6.gz usr/share/doc/pelkin2/copyright usr/share/doc/pelkin2/changelog.gz; do
  [ -f "$root/$f" ] || fail "not in the package: $f"
done
# The copyright file carries every licence in full: the code's, the assets'
# and the font's the glyphs compiled into the program are rendered from.
copyright="$root/usr/share/doc/pelkin2/copyright"
for text in "License: Expat" "License: CC-BY-4.0" "Section 8 -- Interpretation." "License: IPA-1" \
  "IPA Font License Agreement v1.0" "Article 5 (Governing Law)"; do
  grep -qF -- "$text" "$copyright" || fail "the copyright file has no '$text'"
done
if grep -q "example\.org" "$copyright"; then fail "the copyright file names a placeholder address"; fi
for size in 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x$size icon is not a $size px PNG"
done

program="$root/usr/games/pelkin"
[ "$("$program" --version)" = "pelkin $version" ] || fail "--version does not say 'pelkin $version'"
zcat "$root/usr/share/man/man6/pelkin.6.gz" | head -1 | grep -q "\"pelkin $version\"" ||
  fail "the manual page is not for version $version"

# From another folder, the unpacked program finds its files beside itself
# (<root>/usr/games/../share/pelkin2) and plays a replay to the end.
cd /
out="$("$program" --headless --seed 1 --replay "$src/tests/replays/1-1.replay" --check --verbose 2>&1)" ||
  fail "the unpacked program did not pass the replay:"$'\n'"$out"
grep -q "^pelkin: game files: installed beside the program $root/usr/share/pelkin2: found res/, using it$" <<<"$out" ||
  fail "the unpacked program did not use its own files:"$'\n'"$out"
if grep -q "cannot" <<<"$out"; then fail "the unpacked program missed files:"$'\n'"$out"; fi
grep -q "^replay passed: " <<<"$out" || fail "no replay result:"$'\n'"$out"

# The metadata as installed, checked offline.
# appstreamcli passes a file with pedantic notes (P:); they count here too.
as_out="$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1)" &&
  ! grep -qE "^[EWIP]: " <<<"$as_out" || fail "appstreamcli does not accept the metainfo:"$'\n'"$as_out"
appstream-util validate-relax --nonet "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstream-util does not accept the metainfo"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry is not valid"
warnings="$(zcat "$root/usr/share/man/man6/pelkin.6.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)"
[ -z "$warnings" ] || fail "groff warns about the manual page:"$'\n'"$warnings"
if command -v mandoc >/dev/null; then
  zcat "$root/usr/share/man/man6/pelkin.6.gz" | mandoc -Tlint -W style || fail "mandoc warns about the manual page"
fi

# lintian names problems as E: (error), W: (warning), I: (info) and others.
report="$(lintian --fail-on error,warning "$deb" 2>&1)" || fail "lintian:"$'\n'"$report"
echo "package $(basename "$deb") unpacked, started and checked: fine"
