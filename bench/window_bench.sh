#!/usr/bin/env bash
# The real window at game speed: starts the game to its title a few times,
# then plays a committed replay for a few hundred frames in a window (under
# Xvfb when there is no display), at 30 frames per second and with Space held
# (60), and reports
#   - start-up: launch to the first picture handed to the screen (window
#     open, every asset loaded, the title drawn), in ms of wall clock and of
#     processor time, over STARTUP_RUNS starts (default 9);
#   - in the replays, launch to the frame loop's first frame;
#   - processor time a frame while playing (every thread, sound mixing
#     included), and the share of one core it makes at the full frame rate;
#   - the mean, 99th percentile and largest frame period, against the
#     budget (33 ms, or 16 ms with Space held);
#   - the peak resident memory.
#
#   bench/window_bench.sh [BUILD] [REPLAY] [FRAMES]
#
# BUILD defaults to build-release (made with -DCMAKE_BUILD_TYPE=Release if
# missing), REPLAY to tests/replays/1-2.replay, FRAMES to 300. Each mode runs
# RUNS times (default 3) and the median of each figure is reported with the
# smallest and the largest: the machines are shared, and one run can be
# slowed by others. Sound goes to SDL's dummy device, which mixes as a real
# one does (SDL_AUDIODRIVER in the environment overrides it). RENDERER=gpu or
# RENDERER=software passes --renderer to the game; SETTINGS=FILE passes
# --settings FILE (a file with game_speed = 50 in [assist] measures the slower
# game: the same frames further apart).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
replay="${2:-$root/tests/replays/1-2.replay}"
frames="${3:-300}"
runs="${RUNS:-3}"
startup_runs="${STARTUP_RUNS:-9}"
renderer_option=""
[ -n "${RENDERER:-}" ] && renderer_option="--renderer $RENDERER"
[ -n "${SETTINGS:-}" ] && renderer_option="$renderer_option --settings $(realpath "$SETTINGS")"

if [ ! -x "$build/pelkin" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF >/dev/null
  cmake --build "$build" -j2 --target pelkin >/dev/null
fi
build="$(cd "$build" && pwd)"
[ -f "$replay" ] || { echo "window_bench.sh: no replay '$replay'" >&2; exit 2; }
replay="$(cd "$(dirname "$replay")" && pwd)/$(basename "$replay")"

work="$(mktemp -d /tmp/pelkin-window-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
# The same play with Space held throughout.
awk '/^[0-9]+ / { if ($2 == "-") $2 = "space"; else $2 = $2 "+space" } { print }' "$replay" >"$work/space.replay"

# One run: its start time, frame times and /usr/bin/time figures in $work/$1.*
run_once() {
  local name="$1" file="$2"
  local inner="cd '$root/assets' && date +%s%6N >'$work/$name.launch' &&
    /usr/bin/time -f '%e %U %S %M' -o '$work/$name.time' '$build/pelkin' $renderer_option --replay '$file' \
      --frames $frames --frame-times '$work/$name.frames' 2>'$work/$name.err'"
  if [ -z "${DISPLAY:-}" ]; then
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$inner"
  else
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" bash -c "$inner"
  fi
}

# Starts to the title, one after another on one display: launch time and
# frame times in $work/start.N.*
start_many() {
  local inner="cd '$root/assets' && for i in \$(seq 1 $startup_runs); do
    date +%s%6N >'$work/start.'\$i'.launch'
    '$build/pelkin' $renderer_option --frames 2 --frame-times '$work/start.'\$i'.frames' 2>'$work/start.'\$i'.err'
  done"
  if [ -z "${DISPLAY:-}" ]; then
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$inner"
  else
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" bash -c "$inner"
  fi
  python3 - "$work/start" "$startup_runs" <<'PY'
import statistics
import sys
base, runs = sys.argv[1], int(sys.argv[2])
wall, cpu = [], []
for i in range(1, runs + 1):
    launch = int(open(f"{base}.{i}.launch").read())
    for line in open(f"{base}.{i}.frames"):
        if line.startswith("shown "):
            w, c = map(int, line.split()[1:])
            wall.append((w - launch) / 1000.0)
            cpu.append(c / 1000.0)
            break
if not wall:
    print("  no start reached its first picture")
    sys.exit(0)
print(f"  first picture shown, ms            {statistics.median(wall):8.2f}   ({min(wall):.2f} .. {max(wall):.2f})")
print(f"  processor time until then, ms      {statistics.median(cpu):8.2f}   ({min(cpu):.2f} .. {max(cpu):.2f})")
PY
  for i in $(seq 1 "$startup_runs"); do
    if [ -s "$work/start.$i.err" ]; then sed 's/^/  stderr: /' "$work/start.$i.err"; fi
  done
}

summarise() {
  python3 - "$@" <<'PY'
import statistics
import sys
base, budget, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
figures = {}
def add(key, value):
    figures.setdefault(key, []).append(value)
for i in range(1, runs + 1):
    b = f"{base}.{i}"
    launch = int(open(b + '.launch').read())
    stamps = [tuple(map(int, l.split())) for l in open(b + '.frames') if l.strip() and l[0].isdigit()]
    rss_kb = int(open(b + '.time').read().split()[-1])
    wall = [w for w, _ in stamps]
    cpu = [c for _, c in stamps]
    periods = sorted((y - x) / 1000.0 for x, y in zip(wall, wall[1:]))
    n = len(periods)
    add('start-up, ms', (wall[0] - launch) / 1000.0)
    add('start-up processor time, ms', cpu[0] / 1000.0)
    add('processor time a frame, ms', (cpu[-1] - cpu[0]) / 1000.0 / n)
    add('frame period mean, ms', sum(periods) / n)
    add('frame period 99th percentile, ms', periods[min(n - 1, int(0.99 * n))])
    add('frame period largest, ms', periods[-1])
    add('peak resident memory, MiB', rss_kb / 1024.0)
for key, values in figures.items():
    print(f"  {key:34} {statistics.median(values):8.2f}   ({min(values):.2f} .. {max(values):.2f})")
per_frame = statistics.median(figures['processor time a frame, ms'])
print(f"  at {1000 // budget} frames a second that is {100.0 * per_frame / budget:.1f} % of one core;"
      f" budget {budget} ms")
PY
}

measure() {
  local name="$1" file="$2" budget="$3"
  for i in $(seq 1 "$runs"); do run_once "$name.$i" "$file"; done
  summarise "$work/$name" "$budget" "$runs"
  for i in $(seq 1 "$runs"); do
    if [ -s "$work/$name.$i.err" ]; then sed 's/^/  stderr: /' "$work/$name.$i.err"; fi
  done
}

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
# How late this machine wakes a sleeper: no frame period can be steadier.
python3 - <<'PY'
import time
late = []
for _ in range(300):
    t = time.perf_counter()
    time.sleep(0.016)
    late.append((time.perf_counter() - t) * 1000.0 - 16.0)
late.sort()
print(f"a 16 ms sleep wakes late by: median {late[150]:.2f} ms, 99th percentile {late[296]:.2f} ms,"
      f" largest {late[-1]:.2f} ms")
PY
echo "start-up to the title, median of $startup_runs starts (smallest .. largest):"
start_many
echo "replay: ${replay#"$root"/}, $frames frames"
echo "30 frames per second, median of $runs runs (smallest .. largest):"
measure normal "$replay" 33
echo "Space held, 60 frames per second:"
measure space "$work/space.replay" 16
