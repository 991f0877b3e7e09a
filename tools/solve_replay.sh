#!/bin/sh
# Builds the replay solver (tools/solve_replay.cpp) against a release build of
# the game library in build-release/. Run from the repository root; then run
# the solver from assets/, e.g.
#   cd assets && ../build-release/solve_replay --prefix p.replay --goal stageArea=1 --out o.replay
set -e
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF >/dev/null
cmake --build build-release -j2 --target pelkin_game pelkin
g++ -std=c++20 -O2 -Wall -Wextra -fwrapv -I. tools/solve_replay.cpp build-release/libpelkin_game.a \
    $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf vorbisfile) -o build-release/solve_replay
echo "built build-release/solve_replay"
