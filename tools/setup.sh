#!/usr/bin/env bash
# Installs what building, running and testing the game needs, from Debian's
# packages, skipping what is already there. Runs as root (or with sudo).
set -euo pipefail

# The game: SDL2 and SDL2_mixer for the window and sound device; the
# stb_image single-file library (pictures), libpng (screenshots), and
# FreeType with the IPA Gothic font for the font atlas made at build time;
# gettext's msgfmt compiles the translations (po/) into message files.
# The tests also check the game's own decoders and text against SDL2_image,
# SDL2_ttf and libvorbisfile.
packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-mixer-dev
  libstb-dev libpng-dev libfreetype-dev fonts-ipafont-gothic gettext
  libinih-dev
  libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth
  # the Debian package and its checks (tests/package_check.sh)
  dpkg-dev file lintian appstream appstream-util desktop-file-utils groff-base mandoc
  # the browser edition (tools/web.sh: its sounds as Ogg Opus with opus-tools, the
  # music decoded for that with vorbis-tools) and its check in a headless browser (tests/web/)
  emscripten chromium nodejs opus-tools vorbis-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of node; Debian's own node needs its npm package.
command -v npm >/dev/null || missing+=(npm)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser check's driver (puppeteer-core, pinned by tests/web/package-lock.json).
web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
if [ ! -d "$web/node_modules/puppeteer-core" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
