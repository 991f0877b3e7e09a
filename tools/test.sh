#!/usr/bin/env bash
# Set up, build and run every test: the normal build, the Debian package
# (built, unpacked and started), then the tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
jobs="$(nproc)"

# Tests that open a real window get a virtual screen.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else
    "$@"
  fi
}

echo "== build"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
echo "== tests"
(cd "$root/build" && run ctest --output-on-failure -j"$jobs")

echo "== browser edition"
bash "$root/tests/web/web_check.sh" "$root/build"

echo "== Debian package"
bash "$root/tests/package_check.sh" "$root/build-deb"

echo "== sanitizer build"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPELKIN_SANITIZE=ON -DPELKIN_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
echo "== tests under sanitizers"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run ctest --output-on-failure -j"$jobs")
