#!/usr/bin/env bash
# The proof of every shipped area: how long `pelkin --prove` searches for a
# run that finishes it (wall-clock and processor time), and how long the
# check of that proof takes when the area is loaded (ProofCheck/ of
# pelkin_bench: processor time of proofStatus, the proof read and played).
#
#   bench/prove_bench.sh                 every area of assets/areas/, 180 s each at most
#   BUDGET=60 bench/prove_bench.sh 1-1-0 2-3-0
#
# The areas are proven as copies in a temporary folder (OUT=DIR keeps them
# there): nothing is written beside the shipped files. BUILD_DIR=... names
# another build folder, AREAS_DIR=... another folder of areas.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
budget="${BUDGET:-180}"
areas_dir="${AREAS_DIR:-$root/assets/areas}"
out="${OUT:-$(mktemp -d /tmp/pelkin-prove-bench-XXXXXX)}"
mkdir -p "$out"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$areas_dir"/*.area; do names+=("$(basename "$f" .area)"); done
fi

printf '%-8s %-10s %9s %9s %8s\n' area result "wall s" "cpu s" frames
for name in "${names[@]}"; do
  cp "$areas_dir/$name.area" "$out/$name.area"
  rm -f "$out/$name.area.proof"
  if /usr/bin/time -f '%e %U %S' -o "$out/$name.time" \
      "$build/pelkin" --prove "$out/$name.area" --budget "$budget" 2>"$out/$name.log"; then
    result=proven
  else
    result="not proven"
  fi
  read -r wall user sys < <(tail -1 "$out/$name.time")
  cpu=$(echo "$user + $sys" | bc)
  frames=-
  if [ -f "$out/$name.area.proof" ]; then
    frames=$(awk '/^#expect/ {print $2}' "$out/$name.area.proof" | tail -1)
  fi
  printf '%-8s %-10s %9.1f %9.1f %8s\n' "$name" "$result" "$wall" "$cpu" "$frames"
done

echo
echo "The check of each proof when its area is loaded:"
PELKIN_PROOF_DIR="$out" "$build/pelkin_bench" --benchmark_filter='^ProofCheck/' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'ProofCheck/.*_median|^-|Benchmark' || true
echo "(the areas and their proofs are in $out)"
