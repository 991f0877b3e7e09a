#!/usr/bin/env bash
# Builds tools/design2_solve.cpp against the game library of build/ (run the
# game's build first). The tool lands in build/design2_solve.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --build "$root/build" -j2 --target pelkin_game >/dev/null
g++ -std=c++20 -O2 -Wall -Wextra -fwrapv -I"$root" "$root/tools/design2_solve.cpp" \
  "$root/build/libpelkin_game.a" $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf vorbisfile) \
  -o "$root/build/design2_solve"
echo "built $root/build/design2_solve"
