#!/bin/sh
# Builds tools/design3_solve against the game library of a build folder:
#   tools/design3_build.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
src=$(grep -m1 '^CMAKE_HOME_DIRECTORY' "$build/CMakeCache.txt" | cut -d= -f2)
g++ -std=c++20 -O2 -Wall -Wextra -fwrapv -I"$src" "$here/tools/design3_solve.cpp" "$build/libpelkin_game.a" \
  $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf vorbisfile) -o "$build/design3_solve"
echo "$build/design3_solve"
