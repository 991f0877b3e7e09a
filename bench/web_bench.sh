#!/usr/bin/env bash
# The browser edition's figures: its transfer size (every file the page
# downloads compressed with gzip -9, as a server would send it), the time from
# navigation to the first picture and to the last sound in headless Chromium,
# on the machine's own network and throttled to 10 Mbit/s with 40 ms latency,
# and the processor time of a frame in the page (bench/web_bench.js). Builds
# build-web/ with the replays first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/web.sh" --replays >/dev/null
site="$root/build-web"

# What a browser that decodes Ogg Opus downloads: the page, the program, the
# pictures and each sound's first file (its Opus); and, for comparison, every
# file of the folder (the fallbacks too: the Vorbis music, the packed and
# plain WAV effects).
gz() { gzip -9 -c "$1" | wc -c; }
fetched=0
while read -r f; do
  fetched=$((fetched + $(gz "$site/$f")))
done < <(cd "$site" && { echo index.html; echo pelkin.js; echo pelkin.wasm; ls res/*.png; ls BGM/*.opus SE/*.opus; })
all=0
while read -r f; do all=$((all + $(gz "$f"))); done < <(find "$site" -type f ! -path "$site/replays/*")
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
music=0
for f in "$site"/BGM/*.opus; do music=$((music + $(gz "$f"))); done
echo "transfer size: $(mb "$fetched") with gzip -9, of which the music $(mb "$music"); every file of the folder $(mb "$all")"
for f in pelkin.wasm pelkin.js index.html; do
  echo "  $f: $(stat -c %s "$site/$f") bytes, $(gz "$site/$f") with gzip -9"
done

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 "$root/bench/web_serve.py" "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$root/bench/web_bench.js" "http://127.0.0.1:$port/" "$(command -v chromium)" \
  1-1.replay 1-2.replay 1-3-hint-block.replay 2-1.replay 3-1.replay
