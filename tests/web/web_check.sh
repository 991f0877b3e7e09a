#!/usr/bin/env bash
# Builds the browser edition (tools/web.sh) and checks it in headless
# Chromium against the desktop program (tests/web/web_check.js): replays run
# in the page give the desktop program's --dump and --screenshot of the same
# frame, keys, touches and a pad play (taps shorter than a frame too), the
# first picture comes before the music, the page's panel and button keep off
# the picture, and bad replays, bad settings and missing files are named.
#
#   tests/web/web_check.sh [DESKTOP_BUILD]      (default: build/, already built)
#
# The pages are served by python3's http.server on 127.0.0.1 only.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="${1:-$root/build}"
[ -d "$desktop" ] && desktop="$(cd "$desktop" && pwd)"
here="$root/tests/web"

need() {
  echo "web check FAILED: $1" >&2
  exit 1
}
command -v chromium >/dev/null || need "no chromium to run the page in (apt-get install chromium; tools/setup.sh does)"
command -v em++ >/dev/null || need "no emscripten to build the page with (apt-get install emscripten; tools/setup.sh does)"
command -v node >/dev/null || need "no node to drive the browser with (apt-get install nodejs npm)"
[ -x "$desktop/pelkin" ] || need "no desktop program at $desktop/pelkin to compare with (build it first)"
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null) || need "npm ci in tests/web failed (puppeteer-core)"
fi

bash "$root/tools/web.sh" --replays
site="$root/build-web"

work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A replay that does not parse (an unknown key), served beside the good ones.
printf 'pelkin-replay 1\nseed 1\n12 right+banana\n' > "$site/replays/bad-key.replay"

# The desktop program's state and picture after the same frames.
frames_of() { awk '/^[0-9]/ { n += $1 } END { print n }' "$1"; }
cases=(
  "1-3-hint-block.replay 178"     # the hint block is hit: its sound starts
  "1-3-hint-block.replay 193"     # the hint window with its text
  "1-1.replay 109"                # a brick breaks
  "1-1.replay end"
)
json="["
for c in "${cases[@]}"; do
  read -r replay frame <<<"$c"
  if [ "$frame" = end ]; then frame="$(frames_of "$root/tests/replays/$replay")"; fi
  base="$work/${replay%.replay}-$frame"
  (cd "$root/assets" && "$desktop/pelkin" --headless --replay "$root/tests/replays/$replay" --frames "$frame" \
    --dump "$frame:$base.json" --screenshot "$frame:$base.png")
  json+="{\"replay\": \"$replay\", \"frame\": $frame, \"dump\": \"$base.json\", \"screenshot\": \"$base.png\"},"
done
json="${json%,}]"

# Live play through the hint window (its keys from the same replay): the
# desktop program's trace of every frame.
hint="$root/tests/replays/1-3-hint-block.replay"
hint_frames="$(frames_of "$hint")"
(cd "$root/assets" && "$desktop/pelkin" --headless --replay "$hint" --trace "$work/hint.jsonl" \
  --screenshot "193:$work/hint-193.png")

# The same game with two sounds taken away (each in every form the page
# could play it from), and without its program: every other file linked.
mkdir -p "$work/site"
ln -s "$site" "$work/site/game"
without() {
  local name="$1"
  shift
  mkdir -p "$work/site/$name"
  (cd "$site" && find . -type f "$@") | while read -r f; do
    mkdir -p "$work/site/$name/$(dirname "$f")"
    ln -s "$site/$f" "$work/site/$name/$f"
  done
}
without missing ! -path './SE/jump.*' ! -path './BGM/field.*'
without nowasm ! -path ./pelkin.wasm

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/game/index.html')" 2>/dev/null && break
  sleep 0.1
done

cat > "$work/config.json" <<JSON
{
  "chromium": "$(command -v chromium)",
  "url": "http://127.0.0.1:$port/game/",
  "missingUrl": "http://127.0.0.1:$port/missing/",
  "noWasmUrl": "http://127.0.0.1:$port/nowasm/",
  "missingFiles": ["SE/jump.wav", "BGM/field.ogg"],
  "badReplay": "bad-key.replay",
  "replays": $json,
  "live": {"replayFile": "$hint", "seed": 1, "waitFrame": 194, "textShot": "$work/hint-193.png",
           "trace": "$work/hint.jsonl", "endFrame": $hint_frames}
}
JSON
node "$here/web_check.js" "$work/config.json"
