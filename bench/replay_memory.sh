#!/usr/bin/env bash
# What reading a huge replay costs: generates a replay of valid lines of
# SIZE_MB megabytes (default 60; one run a line, keys changing every line, so
# every line is a run of its own, the worst case), then reads it with the
# program (--frames 0: read, check, start, no frame run) and reports the
# peak resident memory and the wall-clock and processor time, beside the
# program's peak for a replay of three lines. A replay over 64 MiB is
# refused at once; that is timed too.
#
#   bench/replay_memory.sh [BUILD] [SIZE_MB]
#
# BUILD defaults to build. The replay goes to a temporary folder, removed
# afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
size_mb="${2:-60}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Lines of 5 to 14 bytes, all valid: "1 z", "12 right+z", ...
python3 - "$tmp/huge.replay" "$size_mb" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2]) << 20
keys = ["z", "right", "right+z", "left", "-", "up+z", "down", "left+z"]
with open(path, "w") as f:
    f.write("pelkin-replay 1\nseed 1\n")
    n = len("pelkin-replay 1\nseed 1\n")
    chunk = "".join(f"{1 + i % 12} {keys[i % len(keys)]}\n" for i in range(4096))
    while n + len(chunk) <= size:
        f.write(chunk)
        n += len(chunk)
PY
printf 'pelkin-replay 1\nseed 1\n3 -\n' > "$tmp/small.replay"
truncate -s 65M "$tmp/over.replay"

measure() {
    local label="$1" replay="$2"
    (cd "$root/assets" && /usr/bin/time -v "$build/pelkin" --headless --frames 0 --replay "$replay") \
        > /dev/null 2> "$tmp/time.txt" || true
    local rss wall user sys
    rss="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$tmp/time.txt")"
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$tmp/time.txt")"
    user="$(awk -F': ' '/User time/ { print $2 }' "$tmp/time.txt")"
    sys="$(awk -F': ' '/System time/ { print $2 }' "$tmp/time.txt")"
    printf '%-34s %10s bytes  peak RSS %7.1f MiB  wall %s  cpu %.2f s\n' "$label" \
        "$(stat -c %s "$replay")" "$(echo "$rss / 1024" | bc -l)" "$wall" "$(echo "$user + $sys" | bc -l)"
}

measure "a replay of three lines" "$tmp/small.replay"
measure "${size_mb} MB of valid lines" "$tmp/huge.replay"
measure "65 MiB (refused)" "$tmp/over.replay"
