#!/usr/bin/env bash
# Writes what every committed replay shows into a folder: its whole trace, a
# dump every 100 frames and a picture every 10 frames (PNG), so that two
# builds can be compared file by file after a change that must not alter a
# frame of the game:
#
#   tools/replay_fingerprint.sh build/pelkin /tmp/before      # on the old tree
#   tools/replay_fingerprint.sh build/pelkin /tmp/after       # on the new one
#   diff -r /tmp/before /tmp/after && echo identical
#
# The program runs from assets/ (where it finds its pictures and sounds);
# a third argument names another folder of replays.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "$1")"
out="$(realpath -m "$2")"
replays="$(realpath "${3:-$root/tests/replays}")"
mkdir -p "$out"

for replay in "$replays"/*.replay; do
    name="$(basename "$replay" .replay)"
    # The frames a replay holds: the sum of its key runs (the lines after
    # the seed that start with a count).
    frames="$(awk '/^[0-9]+( |$)/ && seen { n += $1 } /^seed / { seen = 1 } END { print n + 0 }' "$replay")"
    args=()
    for ((f = 10; f <= frames; f += 10)); do args+=(--screenshot "$f:$out/$name.$f.png"); done
    for ((f = 100; f <= frames; f += 100)); do args+=(--dump "$f:$out/$name.$f.json"); done
    (cd "$root/assets" && "$program" --headless --replay "$replay" --trace "$out/$name.trace" "${args[@]}") \
        || { echo "replay_fingerprint: $name failed" >&2; exit 1; }
    echo "$name: $frames frames"
done
