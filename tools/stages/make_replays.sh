#!/usr/bin/env bash
# Remakes replays of tests/replays/ from their recipes in tools/stages/recipes.txt
# with the search (pelkin_solve), then checks each one with the game:
#
#   tools/stages/make_replays.sh             every recipe (a few minutes)
#   tools/stages/make_replays.sh 2-3 1-2     the named replays
#
# It builds pelkin and pelkin_solve in build/ first (BUILD_DIR=... for another
# build folder). See what changed with git diff tests/replays/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
recipes="$root/tools/stages/recipes.txt"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target pelkin pelkin_solve >/dev/null

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(awk '$1 == "replay" { print $2 }' "$recipes")
fi

cd "$root/assets"
status=0
"$build/pelkin_solve" --recipes "$recipes" --out-dir "$root/tests/replays" "${names[@]}" || status=1
for name in "${names[@]}"; do
  "$build/pelkin" --headless --seed 1 --replay "$root/tests/replays/$name.replay" --check || status=1
done
exit $status
