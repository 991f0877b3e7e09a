#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DPELKIN_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target pelkin
cd "$root/assets"
exec "$root/build/pelkin" "$@"
