#!/usr/bin/env bash
# Runs one fuzz target on one core for a while, from its seeds, keeping its
# growing corpus and any finding in a work folder outside the repository.
#
#   fuzz/run.sh TARGET SECONDS [BUILD] [WORK] [LIBFUZZER OPTIONS...]
#
# TARGET is replay, options, area, settings, record, png, wav or ogg; BUILD is the fuzz build folder
# (default build-fuzz, made with -DPELKIN_FUZZ=ON -DPELKIN_SANITIZE=ON and
# CC=clang CXX=clang++); WORK defaults to /tmp/pelkin-fuzz/TARGET.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$1"
seconds="$2"
build="$(cd "${3:-$root/build-fuzz}" && pwd)"
work="${4:-/tmp/pelkin-fuzz/$target}"
shift $(($# < 4 ? $# : 4))   # the rest goes to the fuzzer (-jobs=1, say)
mkdir -p "$work/corpus" "$work/findings"

seeds=()
extra=()
case "$target" in
  replay)  seeds=("$root/fuzz/seeds/replay" "$root/tests/replays"); extra=(-dict="$root/fuzz/replay.dict") ;;
  options) seeds=("$root/fuzz/seeds/options"); extra=(-dict="$root/fuzz/options.dict") ;;
  area)    seeds=("$root/assets/areas"); extra=(-dict="$root/fuzz/area.dict") ;;
  settings) seeds=("$root/fuzz/seeds/settings"); extra=(-dict="$root/fuzz/settings.dict") ;;
  record)  seeds=("$root/fuzz/seeds/record" "$root/tests/fixtures/record"); extra=(-dict="$root/fuzz/record.dict") ;;
  png)     seeds=("$root/assets/res" "$root/tests/fixtures/damaged") ;;
  wav)     seeds=("$root/fuzz/seeds/wav" "$root/tests/fixtures/damaged") ;;
  ogg)     seeds=("$root/tests/fixtures" "$root/tests/fixtures/damaged") ;;
  *) echo "fuzz/run.sh: unknown target '$target' (replay, options, area, settings, record, png, wav or ogg)" >&2; exit 2 ;;
esac
existing=()
for s in "${seeds[@]}"; do [ -d "$s" ] && existing+=("$s"); done

# The shipped areas are up to 60 KB: the area target reads files that long.
max_len=16384
[ "$target" = area ] && max_len=65536
cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
exec "$build/pelkin_fuzz_$target" -max_total_time="$seconds" -max_len="${max_len:-16384}" -rss_limit_mb=1024 \
  -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$work/findings/" "${extra[@]}" "$@" \
  "$work/corpus" "${existing[@]}"
